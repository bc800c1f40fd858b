#pragma once

#include "host/command/CommandContext.h"
#include "host/params/InstanceSettings.h"

namespace voxtrel {

/// Reads the instance's parameters at the command's current time. Members that no parameter feeds,
/// such as the emitter layers, stay as they are; so do the values of deformers that are off.
void ReadInstanceParams(CommandContext& context, InstanceValues& settings);

}  // namespace voxtrel
