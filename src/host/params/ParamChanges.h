#pragma once

// Changes that the effect makes to its own parameters. They need the command's parameter list, so
// they belong in `UserChangedParam` and `Event` commands.

#include <cstdint>

#include "host/command/HostScopes.h"
#include "host/params/ParamIds.h"
#include "host/params/ParamVisibility.h"

namespace voxtrel {

/// Applies "SSAO Quality Preset" when that is what the user changed.
void UserChangedParam(CommandContext& context);

/// Sets a slider or a popup at the current time. A popup takes the value truncated.
void SetParamValue(CommandContext& context, ParamId id, double value);

/// Gives a parameter its default at `compTime`. Topics, controls and the scene have none.
void ResetParamToDefault(CommandContext& context, const ScopedEffect& effect,
                         hostapi::Time compTime, int32_t hostIndex);

/// Resets everything that is listed from `first` to `last`, both included, and updates what is
/// shown.
void ResetParamRange(CommandContext& context, ParamId first, ParamId last,
                     const ParamUiFacts& facts);

}  // namespace voxtrel
