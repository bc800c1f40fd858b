#pragma once

// The moment at which each texture-map layer is sampled, by its "Sampling Layer" popup.

#include <cstdint>

#include "host/command/CommandContext.h"

namespace voxtrel {

/// `now`, moved on by an amount that only the seed and the map decide, and wrapped into the
/// duration. A duration of 0 keeps `now`.
int32_t RandomLayerTime(float seed, int map, int32_t now, int32_t duration);

/// In the units of the command's current time.
int32_t TextureMapTime(CommandContext& context, int map);

/// Whether a frame depends on what a layer shows at another, random time.
bool SamplesLayerAtRandomTime(CommandContext& context);

}  // namespace voxtrel
