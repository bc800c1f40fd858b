/*
 * Builds a torus around the Y axis as one grid, along the ring and around the tube. Positions and
 * normals are worked out in doubles from one surface formula and narrowed to floats at the end.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/primitives/Generators.h"
#include "geometry/primitives/ShapeBuilder.h"

namespace voxtrel {
namespace {
constexpr double kTurn = 2 * std::numbers::pi;

/// Keeps the tube from vanishing when both radii are equal.
constexpr double kTieBreak = 0x1p-23;

/// The angle over which the surface is differenced for its normal.
constexpr double kNormalStep = 0.01;

}  // namespace

void BuildParametricTorus(ModelData& model, const TorusSettings& settings) {
    const int ringCells = Count(settings.ringSegments, 0);
    const int sides = Count(settings.sides, 0);
    const int twists = Count(settings.twists, 0);

    const double first = (settings.ringRadius1 + kTieBreak) * kWorkingScale;
    const double second = static_cast<double>(settings.ringRadius2) * kWorkingScale;
    // Either radius may be the larger: 0.5 and 1 give, before scaling, an inner radius of 0.5 and
    // a tube radius of about 0.25.
    const double innerRadius = std::min(first, second);
    const double tubeRadius = std::abs(first - second) / 2;

    // `around` is 0 at the inner equator and a quarter turn at the bottom.
    const auto surface = [&](double along, double around) {
        const double radius = innerRadius + tubeRadius * (1 - std::cos(around));
        return Double3(radius * std::cos(along), -tubeRadius * std::sin(around),
                       radius * std::sin(along));
    };
    const auto corner = [&](int edge, int side) {
        // The last edge takes the first one's position, which closes the ring, but keeps its own
        // texture coordinate.
        const int ring = edge % ringCells;
        const double along = kTurn - kTurn * ring / ringCells;
        // Twists add up to whole turns, so the seam matches: with 4 cells and 1 twist the rings
        // turn by -90, 0, 90 and 180 degrees, and the next would be 270, the same as -90.
        const double around =
            kTurn * (side % sides) / sides + kTurn * twists * (ring - 1) / ringCells;
        const Double3 position = surface(along, around);
        // In this order the product points out of the tube, at the inner equator towards the axis.
        const Double3 normal = Cross(surface(along, around + kNormalStep) - position,
                                     surface(along + kNormalStep, around) - position);
        const Float2 uv(Inset(1 - Progress(edge, ringCells)), kTextureSpan * Progress(side, sides));
        return ShapeCorner{Float3(position), uv, Float3(Normalized(normal))};
    };

    ShapeBuilder shape(model);
    if (sides > 0) shape.AddGrid({ringCells, sides, kFallingForward, settings.noSmoothing}, corner);
    shape.Finish();
}

}  // namespace voxtrel
