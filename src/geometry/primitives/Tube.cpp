/*
 * Builds a tube from lathe bands: an outer and an inner wall, a flat ring at each end, and
 * roundings between them where there is a chamfer. The dimensions are scaled and limited first,
 * then the bands are gathered and turned into the model together. A tube without a hole is built
 * as a cylinder instead.
 */
#include <algorithm>

#include "geometry/primitives/Generators.h"
#include "geometry/primitives/Lathe.h"

namespace voxtrel {
namespace {

// Leaves out the inner radius, which is 0 where this is called.
CylinderSettings AsCylinder(const TubeSettings& tube) {
    return {.sides = tube.sides,
            .capSegments = tube.capSegments,
            .heightSegments = tube.heightSegments,
            .height = tube.height,
            .radius = tube.radius,
            .taper = 0,
            .chamfer = tube.chamfer,
            .chamferSegments = tube.chamferSegments,
            .noSmoothing = tube.noSmoothing};
}

}  // namespace

void BuildParametricTube(ModelData& model, const TubeSettings& settings) {
    if (settings.innerRadius == 0) {
        return BuildParametricCylinder(model, AsCylinder(settings));
    }
    const int heightCells = Count(settings.heightSegments, 1);
    const int ringCells = Count(settings.capSegments, 1);
    const int roundingCells = Count(settings.chamferSegments, 1);

    const float halfHeight = settings.height * kWorkingScale / 2;
    const float outerRadius = settings.radius * kWorkingScale;
    // The setting is a share of the outer radius: 0.5 on a radius of 2 gives 1.
    const float innerRadius = settings.innerRadius * outerRadius;
    // Two roundings share the wall's thickness and two its height, so each is held to a part of
    // the smaller half.
    const float room = kLargestChamfer * std::min((outerRadius - innerRadius) / 2, halfHeight);
    const float rounding = std::max(0.0f, std::min(settings.chamfer * kWorkingScale, room));

    // Every band is measured from the centres of the roundings, so that they all meet exactly.
    const float outerRim = outerRadius - rounding;
    const float innerRim = innerRadius + rounding;
    const float wallTop = halfHeight - rounding;
    const LatheTexture around = WrappedTexture(halfHeight);
    const LatheTexture onRing = ProjectedTexture(2 * outerRim, 2 * outerRim);

    std::vector<LatheBand> bands;
    // The sign tells on which side of its profile's run a band faces. Both walls run downwards,
    // but the outer faces away from the axis and gets 1, the inner faces it and gets -1. A new
    // band needs the sign that fits its run.
    const auto split = [](float sign) { return sign > 0 ? kFallingForward : kFallingBackward; };
    const auto addWall = [&](float rim, float out) {
        const float radius = rim + out * rounding;
        bands.push_back(
            {StraightProfile({radius, wallTop}, {radius, -wallTop}, {out, 0}, heightCells),
             split(out), around});
    };
    const auto addRounding = [&](float rim, float out, float up) {
        // Without a chamfer the walls reach the flat rings themselves, and a rounding would have
        // no extent.
        if (rounding == 0) return;
        const Float2 radii(out * rounding, up * rounding);
        bands.push_back(
            {QuarterProfile({rim, up * wallTop}, radii, roundingCells), split(-out * up), around});
    };

    addWall(outerRim, 1);
    addWall(innerRim, -1);
    for (float up : {1.0f, -1.0f}) {
        addRounding(outerRim, 1, up);
        addRounding(innerRim, -1, up);
        const float y = up * (wallTop + rounding);
        bands.push_back({StraightProfile({outerRim, y}, {innerRim, y}, {0, up}, ringCells),
                         split(-up), onRing});
    }
    BuildLatheModel(model, bands, Count(settings.sides, 3), settings.noSmoothing);
}

}  // namespace voxtrel
