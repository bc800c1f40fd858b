#pragma once

#include <variant>

#include "dof/DepthOfFieldParams.h"
#include "dof/pixels/CurveTable.h"
#include "dof/pixels/PixelArray.h"

namespace voxtrel::dof {

using DepthArray = std::variant<PixelArray<float>, PixelArray<double>>;

/// Reads a depth map at positions in the frame. Once built, any thread may use it.
class DepthSampler {
public:
    /// False when the host has no memory.
    bool Build(const VuzavovadiHost& host, const DepthArray& depth, const DepthMapping& mapping);

    /// From 0 to 1. Outside the map, and where it holds no number, the sample is 0.
    double NormalizedDepth(int x, int y) const;

    uint8_t LevelAt(int x, int y) const {
        return uint8_t((kDepthLevelCount - 1) * NormalizedDepth(x, y));
    }

private:
    double SampleAt(int x, int y) const;

    DepthArray depth_;
    DepthMapping mapping_;
    CurveTable response_;
};

}  // namespace voxtrel::dof
