#pragma once

// The list of all parameters. It is the same in every process, so any thread may use it.

#include <cstdint>
#include <span>

#include "host/command/CommandContext.h"
#include "host/params/ParamIds.h"

namespace voxtrel {

/// Every parameter as it is declared, by host index. Entry 0 is the input layer.
std::span<const hostapi::ParamDef> AllParams();

/// A parameter's place in the host's list. An id that names none gives 0, the input layer.
int32_t HostIndexOf(ParamId id);

/// Declares the parameters and counts them in the output data, without the input layer. The host
/// takes over `defaultScene`, a handle that holds an empty `Scene`.
void ParamsSetup(CommandContext& context, hostapi::Handle defaultScene);

}  // namespace voxtrel
