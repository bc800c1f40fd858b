/*
 * Derives each level's reach from the radius table or the focus formula, and checks the results
 * before memory is sized from them.
 */
#include "dof/DepthOfFieldParams.h"

#include <algorithm>
#include <cmath>

#include "dof/blur/ChunkBuffers.h"

namespace voxtrel::dof {

Extent DepthOfFieldParams::LevelExtent(int level, double pixelAspect) const {
    if (blurRadii) {
        const double radius = blurRadii[level] + 1;
        return {radius / (scaleX * pixelAspect), radius / scaleY};
    }
    // With the focus at 100 and an amount of 51, level 200 gets 100 * 51 / 255 + 1 = 21. A stretch
    // of 0.5 then makes that 31.5 across and 10.5 down at scale 1.
    const double radius = std::abs(level - focusLevel) * blurAmount / (kDepthLevelCount - 1) + 1;
    return {radius * (1 + stretch) / (scaleX * pixelAspect), radius * (1 - stretch) / scaleY};
}

bool DepthOfFieldParams::HasUsableRadii(double pixelAspect) const {
    const auto isScale = [](double scale) { return std::isfinite(scale) && scale > 0; };
    const auto isRadius = [](double radius) {
        // Written so that NaN fails as well.
        return radius >= 0 && radius < kLongestTileSide / 2;
    };
    if (!isScale(scaleX) || !isScale(scaleY) || !isScale(pixelAspect)) return false;

    for (int level = 0; level < kDepthLevelCount; ++level) {
        const Extent extent = LevelExtent(level, pixelAspect);
        // The added 1 would hide a small negative radius: -0.5 becomes an extent of 0.5, which
        // passes the next test.
        if ((blurRadii ? blurRadii[level] : blurAmount) < 0) return false;
        if (!isRadius(extent.x) || !isRadius(extent.y)) return false;
    }

    // Found out here, it saves building kernels of gigabytes first.
    const Extent margin = OverflowMargin(pixelAspect);
    return ChunkBuffers::CanHold(2 * int(margin.x) + 1, 2 * int(margin.y) + 1);
}

Extent DepthOfFieldParams::OverflowMargin(double pixelAspect) const {
    Extent largest;
    for (int level = 0; level < kDepthLevelCount; ++level) {
        const Extent extent = LevelExtent(level, pixelAspect);
        largest = {std::max(largest.x, extent.x), std::max(largest.y, extent.y)};
    }
    return {std::ceil(largest.x), std::ceil(largest.y)};
}

}  // namespace voxtrel::dof
