/*
 * Turns a cylinder, tapered or pointed if wanted, into lathe bands: the wall first, then for each
 * end an optional rounding and a flat cap. The rounding is settled before the bands, since it both
 * shortens the wall and narrows the caps.
 */
#include <algorithm>

#include "geometry/primitives/Generators.h"
#include "geometry/primitives/Lathe.h"

namespace voxtrel {
namespace {

// The order of a triangle's corners shows under the "Polygon" texture mapping.
constexpr CellSplit kUpperRounding{{{C01, C10, C00}, {C01, C11, C10}}};
// The same diagonal as in the upper split with the corners in reverse order, because the lower
// profile is mirrored in height.
constexpr CellSplit kLowerRounding{{{C00, C10, C01}, {C10, C11, C01}}};

}  // namespace

void BuildParametricCylinder(ModelData& model, const CylinderSettings& settings) {
    const int heightCells = Count(settings.heightSegments, 1);
    const int capRings = Count(settings.capSegments, 1);
    const int roundingCells = Count(settings.chamferSegments, 1);

    const float halfHeight = settings.height * kWorkingScale / 2;
    const float upperRadius = settings.radius * kWorkingScale;
    const float lowerRadius = upperRadius * (1 - std::clamp(settings.taper, 0.0f, 1.0f));
    // At a taper of 1 the lower radius is 0, so `room` and the rounding are 0 too, at the upper
    // end as well.
    const float room = kLargestChamfer * std::min(lowerRadius, halfHeight);
    const float rounding = std::max(0.0f, std::min(settings.chamfer * kWorkingScale, room));
    const float wallTop = halfHeight - rounding;
    const bool pointed = lowerRadius == 0;

    const LatheTexture around = WrappedTexture(halfHeight);
    // Radii of 10 and 5 with a rounding of 1 give 20 * 4 / 5 = 16, used for both caps. The pointed
    // case avoids a division by zero.
    const float capWidth = 2 * upperRadius * (pointed ? 1 : (lowerRadius - rounding) / lowerRadius);
    const LatheTexture onCap = ProjectedTexture(capWidth, capWidth);

    std::vector<LatheBand> bands;
    const auto addEnd = [&](float radius, float up, CellSplit roundingSplit, CellSplit capSplit) {
        const Float2 shoulder(radius - rounding, up * wallTop);
        if (rounding != 0) {
            bands.push_back({QuarterProfile(shoulder, {rounding, up * rounding}, roundingCells),
                             roundingSplit, around});
        }
        const Float2 rim = shoulder + Float2(0, up * rounding);
        bands.push_back(
            {StraightProfile(rim, {0, rim.y}, {0, up}, capRings), capSplit, onCap, true});
    };

    // The wall's radii are summed like the roundings' first points, which they must meet exactly.
    const Float2 top(upperRadius - rounding + rounding, wallTop);
    const Float2 bottom(lowerRadius - rounding + rounding, -wallTop);
    // Perpendicular to the wall as it is without rounding: radii of 10 and 5 and a `halfHeight` of
    // 10 give (20, -5), tilted downwards.
    const Float2 normal(2 * halfHeight, lowerRadius - upperRadius);
    bands.push_back(
        {StraightProfile(top, bottom, normal, heightCells), kFallingForward, around, pointed});
    addEnd(upperRadius, 1, kUpperRounding, kFallingBackward);
    if (!pointed) addEnd(lowerRadius, -1, kLowerRounding, kFallingForward);

    BuildLatheModel(model, bands, Count(settings.sides, 3), settings.noSmoothing);
}

}  // namespace voxtrel
