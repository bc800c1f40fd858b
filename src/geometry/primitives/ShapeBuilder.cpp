/*
 * Collects a shape's cells and hands them over as a model. Vertices go straight into the model,
 * while triangles and one family per vertex wait in the builder, so the model must start empty and
 * be filled through AddCell alone. AverageNormals belongs after the last cell, and Finish comes at
 * the very end, once, because it gives the triangles away.
 */
#include "geometry/primitives/ShapeBuilder.h"

#include <cmath>
#include <numbers>

#include "geometry/MeshMath.h"
#include "geometry/Partition.h"
#include "geometry/primitives/Generators.h"

namespace voxtrel {
namespace {

Float2 Direction(double radians) {
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

/// The triangle that is left of a cell whose C01 and C11 coincide.
Triangle TipOf(const CellSplit& split) {
    const bool forward = split == kRisingForward || split == kFallingForward;
    // Only the falling splits begin with a triangle that does without C11, the corner that
    // AddGridCell drops.
    return (forward ? kFallingForward : kFallingBackward).front();
}

}  // namespace

Float2 AroundCircle(int step, int steps) {
    return Direction(2 * std::numbers::pi * (step % steps) / steps);
}

Float2 AlongQuarter(int step, int steps) {
    // The cosine of a rounded pi / 2 is not quite 0, so the end is given outright.
    return step == steps ? Float2(0, 1) : Direction(std::numbers::pi / 2 * step / steps);
}

void ShapeBuilder::AddCell(std::span<const ShapeCorner> corners,
                           std::span<const Triangle> triangles, bool faceted) {
    VertexArray& vertices = model_.vertices;
    const auto first = static_cast<int32_t>(vertices.size());
    for (const ShapeCorner& corner : corners) {
        vertices.push_back({.position = corner.position, .uv = corner.uv, .normal = corner.normal});
        families_.push_back(corner.family);
    }
    for (const auto& [a, b, c] : triangles) triangles_.push_back({first + a, first + b, first + c});
    if (!faceted) return;

    // A cell without area keeps the normals it came with.
    for (const Triangle& triangle : std::span(triangles_).last(triangles.size())) {
        const Float3 normal = FaceNormal(vertices, triangle);
        if (normal == Float3(0)) continue;
        // The first triangle with an area speaks for the whole cell, so a quad stays flat-shaded
        // even when its other half has collapsed.
        for (ModelVertex& vertex : std::span(vertices).subspan(first)) vertex.normal = normal;
        return;
    }
}

void ShapeBuilder::AddGridCell(const ShapeGrid& grid, std::span<const ShapeCorner, 4> cell,
                               int row) {
    if (grid.endsInTip && row == grid.rows) {
        // With 3 rows a column gets 4 + 4 + 3 = 11 vertices, which is how CountShapeVertices
        // reckons a pointed band.
        const Triangle tip = TipOf(grid.split);
        AddCell(cell.first(3), {&tip, 1}, grid.faceted);
    } else {
        AddCell(cell, grid.split, grid.faceted);
    }
}

void ShapeBuilder::AverageNormals() {
    VertexArray& vertices = model_.vertices;
    const ClassMembers points(Partition(families_.size(), [&](size_t index) {
        const Float3& p = vertices[index].position;
        // With the family in the key, coinciding corners of different families stay apart, and the
        // first member can answer for its whole class below.
        return ExactKey(p.x, p.y, p.z, static_cast<float>(families_[index]));
    }));
    for (size_t point = 0; point < points.size(); ++point) {
        const std::span<const uint32_t> members = points[point];
        if (families_[members.front()] == 0) continue;
        Float3 sum;
        for (uint32_t index : members) sum += vertices[index].normal;
        // Two unit normals at right angles leave a mean of length 0.71.
        for (uint32_t index : members) vertices[index].normal = sum * (1.0f / members.size());
    }
}

void ShapeBuilder::Finish() {
    FinishParametricModel(model_, std::move(triangles_));
}

}  // namespace voxtrel
