#pragma once

#include "hostapi/Commands.h"

namespace voxtrel {

/// What the library exports as `PluginMain`. Whatever happens in a handler, it returns: a crash
/// leaves a dump and gives `Error::Internal`, and the calling thread has the OpenGL context that it
/// came with.
hostapi::Error EffectMain(hostapi::Command command, hostapi::InData* in, hostapi::OutData* out,
                          hostapi::ParamDef* const* params, hostapi::PixelWorld* output,
                          void* extra);

}  // namespace voxtrel
