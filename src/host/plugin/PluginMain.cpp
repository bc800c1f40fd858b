/*
 * Exports the C entry point that the host calls, and forwards its arguments unchanged to
 * EffectMain, whose result it returns.
 */
#include "host/EffectMain.h"

using namespace voxtrel::hostapi;

extern "C" [[gnu::visibility("default")]] Error PluginMain(Command command, InData* in,
                                                           OutData* out, ParamDef* const* params,
                                                           PixelWorld* output, void* extra) {
    return voxtrel::EffectMain(command, in, out, params, output, extra);
}
