#pragma once

#include "dof/aperture/ApertureKernel.h"
#include "dof/blur/Chunk.h"

namespace voxtrel::dof {

struct SweepSettings {
    double alphaMax = 1;
    bool limitColor = false;     ///< To the same maximum.
    double highlightAmount = 0;  ///< Above 0, the chunk has its two highlight buffers.
};

/// Makes a pixel's record, and enters it in the list at which its footprint begins.
void AddBlurPixel(const Chunk& chunk, const LevelKernels& kernels, int x, int y,
                  const Argb<float>& color, uint8_t level);

/// Spreads every record over its footprint, and composites the levels front to back into the
/// chunk's `composite`, `coverage` and `highlightMix`. On its way each record gathers the
/// background under its footprint.
void SweepRows(Chunk& chunk, const LevelKernels& kernels, const SweepSettings& settings);

}  // namespace voxtrel::dof
