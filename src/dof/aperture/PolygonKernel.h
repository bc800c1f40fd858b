#pragma once

#include <cstddef>
#include <cstdint>

#include "dof/aperture/ApertureKernel.h"

namespace voxtrel::dof {

/// An iris of curved blades.
struct ApertureShape {
    double roundness = 1;  ///< From straight blades at 0 to a circle at 1.
    double rotation = 0;
    int32_t bladeCount = 3;
    double biasInset = 0.5;  ///< The middle is a copy of the outline, smaller by this share.
    double bias = 0;         ///< Above 0 it dims the middle, below 0 the rim.
};

/// A footprint's radii in pixels.
struct Extent {
    double x = 0;
    double y = 0;
};

/// The memory of one kernel: a multiple of 8, so that blocks can follow one another.
uint64_t KernelBytes(const ApertureShape& shape, Extent extent);

/// Draws the iris with smooth edges. `memory` has `KernelBytes` bytes and outlives the kernel.
DofStatus BuildPolygonKernel(ApertureKernel& kernel, std::byte* memory, const ApertureShape& shape,
                             Extent extent, const VuzavovadiHost& host);

}  // namespace voxtrel::dof
