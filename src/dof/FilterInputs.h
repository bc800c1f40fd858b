#pragma once

#include "dof/DepthOfFieldParams.h"
#include "dof/DepthSampler.h"
#include "dof/pixels/PixelArray.h"

namespace voxtrel::dof {

/// The pictures and settings of one render.
template <typename Channel>
struct FilterInputs {
    ColorArray<Channel> source;
    ColorArray<Channel> output;           ///< Of the source's size.
    ColorArray<Channel> selectionSource;  ///< In which highlights are looked for.
    ColorArray<Channel> apertureImage;    ///< When there is one, it replaces the polygon.
    DepthArray depth;
    DepthOfFieldParams params;
};

/// What a render computes once, and its workers then share.
struct RenderTables {
    CurveTable decode;  ///< From 0..1 to the channel's range, as is `encode`.
    CurveTable encode;
    DepthSampler depth;
    HostArray<std::byte> kernelMemory;
    LevelKernels kernels;
};

}  // namespace voxtrel::dof
