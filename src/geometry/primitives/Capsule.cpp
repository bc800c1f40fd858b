/*
 * Describes a capsule as three lathe bands, a straight wall and two quarter-curve domes, and hands
 * them to `BuildLatheModel`.
 */
#include <algorithm>

#include "geometry/primitives/Generators.h"
#include "geometry/primitives/Lathe.h"

namespace voxtrel {
namespace {

/// A flat dome would have no normals.
constexpr float kLeastRoundness = 0.0001f;

}  // namespace

void BuildParametricCapsule(ModelData& model, const CapsuleSettings& settings) {
    const int wallCells = Count(settings.heightSegments, 1);
    const int domeRows = Count(settings.capSegments, 1);

    const float radius = settings.radius * kWorkingScale;
    const float roundness = std::max(kLeastRoundness, settings.capRoundness);
    // Each dome takes half of `roundness`, and at most a quarter of the height: a height of 2 and
    // a roundness of 1 give domes of 0.5 and a `wallTop` of 0.5, before scaling.
    const float domeHeight = std::min(roundness, settings.height / 2) * kWorkingScale / 2;
    const float wallTop = settings.height * kWorkingScale / 2 - domeHeight;

    // The column that closes the turn, at 1, takes `Inset(1)`; the others keep `turn`.
    const auto onWall = [wrapped = WrappedTexture(wallTop)](Float3 position, float turn) {
        return wrapped(position, turn < 1 ? turn : Inset(1));
    };
    const LatheBand bands[] = {
        {StraightProfile({radius, wallTop}, {radius, -wallTop}, {1, 0}, wallCells), kFallingForward,
         onWall},
        {QuarterProfile({0, wallTop}, {radius, domeHeight}, domeRows), kFallingBackward,
         ProjectedTexture(-2 * radius, 2 * radius), true},
        {QuarterProfile({0, -wallTop}, {radius, -domeHeight}, domeRows), kFallingForward,
         ProjectedTexture(2 * radius, 2 * radius), true},
    };
    BuildLatheModel(model, bands, Count(settings.sides, 3), settings.noSmoothing);
}

}  // namespace voxtrel
