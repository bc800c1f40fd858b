#pragma once

#include "foundation/math/Point.h"

namespace voxtrel {

/// Ken Perlin's improved gradient noise: smooth, within about -1 to 1, zero at whole coordinates,
/// and repeating every 256 units.
float PerlinNoise3D(Float3 point);

/// The slice of `PerlinNoise3D` at z = 0.
float PerlinNoise2D(Float2 point);

}  // namespace voxtrel
