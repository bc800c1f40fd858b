#include "geometry/extrusion/PartCount.h"

#include <algorithm>

#include "geometry/ModelBudget.h"

namespace voxtrel {
namespace {

constexpr double kTriangleVertices = 3;
constexpr double kQuadVertices = 6;  // Two triangles with vertices of their own.

/// Along each edge of the outer outline, a strip of quads up the walls and one down each bevel.
double CountQuadVerticesPerEdge(const CopyLayout& layout) {
    const double bevels = layout.backBevel ? 2 : 1;
    return kQuadVertices * (layout.walls.segments + 1 + bevels * (layout.bevel.segments + 1));
}

/// A fill of contours that neither cross nor touch: a polygon of n points with h holes gives
/// n + 2h - 2 triangles, and each further polygon four fewer than it would alone.
double CountFillVertices(double points, double contours) {
    return kTriangleVertices * std::max(points + 2 * contours - 4, 0.0);
}

/// The points of a contour's base outline, and of the outer outline that the bevel grows from
/// that: each has two points at each corner that it cuts.
struct OutlinePoints {
    size_t base = 0;
    size_t outer = 0;
};

OutlinePoints CountOutlinePoints(const CopyLayout& layout, const ContourRecord& record) {
    std::vector<ContourRecord> expanded;
    if (layout.expansion.For(record) != 0.0f) {
        expanded = OffsetContours(std::span(&record, 1), layout.expansion);
    }
    const ContourRecord& base = expanded.empty() ? record : expanded.front();
    return {base.points.size(), CountOffsetPoints(base, layout.bevel.width.For(base))};
}

}  // namespace

PartCount CountPart(const CopyLayout& layout, const OutlineSet& set,
                    std::span<const size_t> object) {
    double base = 0, outer = 0;
    for (const size_t index : object) {
        const OutlinePoints points = CountOutlinePoints(layout, set.records[index]);
        base += double(points.base);
        outer += double(points.outer);
    }
    // The walls and bevels follow the outer outline, and cut corners the bevels too: one profile
    // rises to each end of the cut.
    const double contours = double(object.size());
    return {.sideVertices = outer * CountQuadVerticesPerEdge(layout),
            .capVertices = CountFillVertices(base, contours) +
                           CountFillVertices(layout.backBevel ? base : outer, contours)};
}

double CountWallVerticesPerPoint(const CopyLayout& layout) {
    return kQuadVertices * (layout.walls.segments + 1);
}

BuildWeight::BuildWeight(double vertices, uint64_t memoryBudget)
    : vertices_(vertices), memoryBudget_(memoryBudget) {
    CheckModelVertexCount(vertices_, memoryBudget_, kExtrusionSettings);
}

void BuildWeight::AddFilled(double counted, double made) {
    if (!(made > counted)) return;
    vertices_ += made - counted;
    CheckModelVertexCount(vertices_, memoryBudget_, kExtrusionSettings);
}

}  // namespace voxtrel
