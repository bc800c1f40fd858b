/*
 * Gives the points of a cell their normals, texture coordinates and smoothing family and passes
 * the cell to `ShapeBuilder`. The class's patch templates all end in `AddCell`, which works out
 * normals in doubles before it narrows them to floats.
 */
#include "geometry/primitives/GearSurface.h"

#include "geometry/MeshMath.h"

namespace voxtrel {
namespace {

constexpr double kOffsetU = 0.5009;
constexpr double kOffsetV = 1.4991;

/// Below this doubled area a triangle is a line, and its direction only rounding noise.
constexpr double kNoArea = 1e-12;

Double3 CellNormal(std::span<const Double3> points, std::span<const Triangle> triangles) {
    // A quad whose first triangle has collapsed still gets a normal from its second; a cell with
    // no area at all gets a zero normal.
    for (const auto& [a, b, c] : triangles) {
        const Double3 normal = Cross(points[b] - points[a], points[c] - points[a]);
        if (Length(normal) > kNoArea) return Normalized(normal);
    }
    return {0, 0, 0};
}

}  // namespace

GearSurface::GearSurface(ShapeBuilder& shape, double outerRadius)
    : shape_(shape), uvScale_(Fraction<double>(kTextureSpan, 2 * outerRadius)) {}

void GearSurface::AddCell(const GearPatch& patch, std::span<const Double3> points) {
    // Four points make two triangles and three make one, so the first triangle of either split
    // must not use the fourth corner.
    const std::span<const Triangle> triangles =
        std::span(patch.forward ? kFallingForward : kFallingBackward).first(points.size() - 2);
    const Double3 cellNormal = CellNormal(points, triangles);

    std::array<ShapeCorner, 4> corners;
    for (size_t i = 0; i < points.size(); ++i) {
        const Double3& point = points[i];
        const Double3 normal =
            patch.radial == 0 ? cellNormal
                              : Normalized(Double3(point.x, 0, point.z)) * double{patch.radial};
        const Float2 uv(static_cast<float>(kOffsetU + uvScale_ * point.x),
                        static_cast<float>(kOffsetV - uvScale_ * point.z));
        corners[i] = {Float3(point), uv, Float3(normal), static_cast<uint8_t>(patch.family)};
    }
    shape_.AddCell(std::span(corners).first(points.size()), triangles);
}

}  // namespace voxtrel
