#include "geometry/extrusion/CopyLayout.h"

#include <algorithm>

namespace voxtrel {
namespace {

/// "Extrude" and "Z Offset" count in tens of units.
constexpr float kDepthUnit = 10.0f;
constexpr float kMinBevelSize = 0.001f;
/// Keeps the first copy's caps from fighting in the depth buffer with those of an equal copy.
constexpr float kFirstCopyShift = 0.005f;

/// A count from a file, which may hold anything, not-a-number included.
int LimitCount(float value, int max) {
    return value > 0.0f ? static_cast<int>(std::min(value, static_cast<float>(max))) : 0;
}

/// A copy's extent along z, before "Bevel Scale".
struct Depths {
    float body = 0.0f;   ///< Of the walls.
    float rise = 0.0f;   ///< Of one bevel; negative when it sinks the cap into the body.
    float total = 0.0f;  ///< Of the whole solid.
};

Depths MeasureDepths(const BevelCopy& copy) {
    const float bevelCount = copy.bevelBackside ? 2.0f : 1.0f;
    const float body = kDepthUnit * copy.extrude;
    float rise = copy.bevelDepth * copy.bevelSize;
    // Sunken caps may meet, but not pass each other.
    if (rise < 0.0f) rise = std::max(rise, -body / bevelCount);
    return {body, rise, bevelCount * std::max(rise, 0.0f) + body};
}

CopyLayout LayOutCopy(const ExtrusionSettings& settings, const BevelCopy& copy,
                      const Depths& depths, float unscaledFront) {
    const float scale = settings.bevelScale;
    const float front = unscaledFront * scale;
    const float rise = depths.rise * scale;
    const float raised = std::max(rise, 0.0f);
    const float backRise = copy.bevelBackside ? rise : 0.0f;
    const float height = (depths.body + std::max(depths.rise, 0.0f)) * scale + backRise;
    const float size = std::max(copy.bevelSize, kMinBevelSize) * scale;
    const float halfBand = copy.outlineWidth * scale / 2.0f;
    const float growth = copy.expandEdges * scale + settings.pathExpand;

    // A bevel that is scaled up grows as much in depth as in width, at the expense of the wall.
    const PerSide factor{copy.bevelOutline ? copy.outsideBevel : 1.0f, copy.insideBevel};
    const auto perSide = [&](auto fromExtra) {
        return PerSide{fromExtra((factor.forward - 1.0f) * size),
                       fromExtra((factor.reversed - 1.0f) * size)};
    };
    const PerSide wallStart = perSide([&](float extra) { return front + extra + raised; });
    const PerSide wallLength = perSide([&](float extra) {
        return height - raised - extra - (copy.bevelBackside ? rise + extra : 0.0f);
    });

    CopyLayout layout{
        .isBand = copy.bevelOutline,
        .expansion = {halfBand + growth, halfBand - growth},
        .frontCapZ = front + std::max(-rise, 0.0f),
        .backCapZ = front + height,
        .bevel = {.width = {factor.forward * size, factor.reversed * size},
                  .curve = copy.bevelCurve,
                  .segments = LimitCount(copy.bevelSegments, kMaxBevelSegments)},
        .frontBevel = {.zStart = wallStart,
                       .depth = perSide([&](float extra) { return -rise - extra; }),
                       .mirrored = true},
        .walls = {LimitCount(settings.depthSegments, kMaxDepthSegments), wallStart, wallLength},
    };
    if (copy.bevelBackside) {
        layout.backBevel = {
            .zStart = perSide([&](float extra) { return front + height - rise - extra; }),
            .depth = perSide([&](float extra) { return rise + extra; }),
        };
    }
    return layout;
}

}  // namespace

std::vector<CopyLayout> LayOutCopies(const ExtrusionSettings& settings) {
    std::vector<CopyLayout> layouts;
    float stacked = 0.0f;
    for (const BevelCopy& copy : settings.UsedBevels()) {
        const Depths depths = MeasureDepths(copy);
        float front = -kDepthUnit * copy.zOffset;
        if (settings.offsetMode == OffsetMode::Relative) front -= stacked;
        front -= depths.total;
        if (layouts.empty()) front -= kFirstCopyShift;
        stacked += depths.total;
        layouts.push_back(LayOutCopy(settings, copy, depths, front));
    }
    return layouts;
}

}  // namespace voxtrel
