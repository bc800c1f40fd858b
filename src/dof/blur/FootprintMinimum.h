#pragma once

#include <functional>

#include "dof/aperture/ApertureKernel.h"
#include "dof/blur/Chunk.h"

namespace voxtrel::dof {

/// Leaves in the chunk's `levels`, for every pixel, the lowest level under that pixel's own
/// footprint. Nothing farther than that may show at the pixel, which is what keeps a blurred
/// background off a sharp object.
void FindFootprintMinima(Chunk& chunk, const LevelKernels& kernels,
                         const std::function<uint8_t(int x, int y)>& levelAt);

}  // namespace voxtrel::dof
