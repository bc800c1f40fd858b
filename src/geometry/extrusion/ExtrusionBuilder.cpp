/*
 * Gathers contours as polygons at two resolutions, then makes a triangle mesh for each object and
 * bevel copy. AddContour fills the paired lists of fine and coarse polygons along with the point
 * totals that a caller weighs between calls. BuildGeometry leaves those lists unchanged: it lays
 * out the copies, sorts the contours into sets of objects, counts the vertices of every part, and
 * only then builds the parts. Each part is assembled from caps, side walls and bevels, all
 * appended to one list in which every three points are a triangle.
 */
#include "geometry/extrusion/ExtrusionBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/extrusion/CopyLayout.h"
#include "geometry/extrusion/OutlineSet.h"
#include "geometry/extrusion/PartCount.h"
#include "geometry/extrusion/Tessellation.h"

namespace voxtrel {
namespace {

// Stays the same whatever resolution the settings ask for; at 1, a curved segment is sampled at 5
// points before repeats and spikes are dropped.
constexpr int kCoarseResolution = 1;

std::vector<Float2> Anchors(std::span<const OutlinePoint> contour) {
    std::vector<Float2> anchors(contour.size());
    std::ranges::transform(contour, anchors.begin(), &OutlinePoint::anchor);
    return anchors;
}

bool IsFinite(Float2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

void AppendCap(PartMesh& out, std::span<const ContourRecord> outline, float z, bool isBack) {
    std::vector<Float3> triangles = TessellateCap(outline, z);
    // Both ends are tessellated alike, so the back cap is flipped to go with its normal toward +z.
    if (isBack) FlipTriangles(triangles);
    const Float3 normal{0.0f, 0.0f, isBack ? 1.0f : -1.0f};
    for (const Float3 position : triangles) out.push_back({position, normal});
}

/// The end `point` of `edge`, which is shaded smoothly unless the outline turns sharply there.
SurfacePoint WallPoint(const ContourRecord& record, size_t edge, size_t point) {
    return {record.points[point],
            record.IsSharpCorner(point) ? record.edgeNormals[edge] : record.vertexNormals[point]};
}

// Each edge gets six vertices per ring, as no vertices are shared. With 2 cuts there are 3 rings,
// so a wall from z 0 of length 9 has its ring borders at 0, 3, 6 and 9, and each edge adds 18
// vertices.
void BuildSideWalls(PartMesh& out, const WallSpec& spec, std::span<const ContourRecord> outline) {
    const int rings = spec.segments + 1;
    const auto at = [](SurfacePoint point, float z) {
        point.position.z = z;
        return point;
    };
    for (const ContourRecord& record : outline) {
        const float z0 = spec.zStart.For(record);
        const float z1 = z0 + spec.length.For(record);
        const auto ringZ = [&](int ring) {
            // The last border is z1 itself, because the interpolated value could round to a
            // slightly different z and leave the wall's end off by that much.
            return ring == rings ? z1 : z0 + (z1 - z0) * ring / rings;
        };
        for (size_t j = 0; j < record.points.size(); ++j) {
            // Edge j runs from point j to the next one. Both ends take the normal of this edge at
            // a sharp corner, so the two walls that meet there keep different normals at the same
            // position.
            const SurfacePoint start = WallPoint(record, j, j);
            const SurfacePoint end = WallPoint(record, j, record.Next(j));
            for (int ring = 0; ring < rings; ++ring) {
                const float front = ringZ(ring);
                const float back = ringZ(ring + 1);
                out.insert(out.end(), {at(start, back), at(end, back), at(end, front),
                                       at(end, front), at(start, front), at(start, back)});
            }
        }
    }
}

/// `counted` is what CountPart says of it. Its caps are weighed again once they are filled.
PartMesh BuildPart(const CopyLayout& layout, std::span<const ContourRecord> contours,
                   const PartCount& counted, BuildWeight& weight) {
    const std::vector<ContourRecord> base = OffsetContours(contours, layout.expansion);
    const std::vector<ContourRecord> outer = OffsetContours(base, layout.bevel.width);
    PartMesh part;
    AppendCap(part, base, layout.frontCapZ, false);
    // With a back bevel the outline has returned to the base by the back cap; without one the
    // walls run on to it at the outer outline.
    AppendCap(part, layout.backBevel ? base : outer, layout.backCapZ, true);
    // Has to come before the walls and bevels are appended, while the part's size is still that of
    // its caps alone.
    weight.AddFilled(counted.capVertices, double(part.size()));
    BuildSideWalls(part, layout.walls, outer);
    if (layout.backBevel) BuildBevel(part, *layout.backBevel, layout.bevel, base);
    BuildBevel(part, layout.frontBevel, layout.bevel, base);
    return part;
}

}  // namespace

bool ExtrusionBuilder::AddContour(std::span<const OutlinePoint> contour, bool ignoreHandles,
                                  int resolution, float spikeFilter, size_t maxPoints) {
    // With handles ignored, the level and the spike filter play no part, so the fine and coarse
    // polygons are the same anchors.
    const auto flatten = [&](int level, size_t most) -> std::optional<std::vector<Float2>> {
        if (!ignoreHandles) return FlattenContourWithin(contour, level, spikeFilter, most);
        if (contour.size() > most) return std::nullopt;
        return Anchors(contour);
    };
    std::optional<std::vector<Float2>> fine = flatten(resolution, maxPoints);
    if (!fine) return false;
    // A contour left out is no failure of the budget, so the answer is true and the totals stay as
    // they were.
    if (fine->size() < 3 || !std::ranges::all_of(*fine, IsFinite)) return true;
    // The coarse polygon gets what the fine one leaves: of 100 points, a fine polygon of 80 leaves
    // 20, and a coarse one of 21 is refused. The difference cannot wrap, since a fine polygon
    // above the limit has already returned.
    std::optional<std::vector<Float2>> coarse =
        flatten(kCoarseResolution, maxPoints - fine->size());
    if (!coarse) return false;

    // The sizes are read before the moves below empty the polygons, and only once both exist, so a
    // refusal changes nothing.
    heldPoints_ += fine->size() + coarse->size();
    fineContours_.push_back({std::move(*fine)});
    coarseContours_.push_back({std::move(*coarse)});
    keptPoints_ += CountContourRecordPoints(fineContours_.back());
    return true;
}

double ExtrusionBuilder::CountFewestVerticesPerPoint(const ExtrusionSettings& settings) {
    double vertices = 0;
    for (const CopyLayout& layout : LayOutCopies(settings)) {
        vertices += CountWallVerticesPerPoint(layout);
    }
    return vertices;
}

std::vector<std::vector<PartMesh>> ExtrusionBuilder::BuildGeometry(
    const ExtrusionSettings& settings, float scale, uint64_t memoryBudget) const {
    if (fineContours_.empty()) return {};
    const std::vector<CopyLayout> layouts = LayOutCopies(settings);
    const OutlineSet solids = BuildOutlineSet(settings, fineContours_, coarseContours_, scale);
    // The band set is made only when some copy needs it; otherwise it stays empty and setOf never
    // picks it.
    const OutlineSet bands = std::ranges::any_of(layouts, &CopyLayout::isBand)
                                 ? BuildBandSet(settings, fineContours_, solids, scale)
                                 : OutlineSet();
    const auto setOf = [&](const CopyLayout& layout) -> const OutlineSet& {
        return layout.isBand ? bands : solids;
    };

    // Indexed by object, then by copy, like the parts below. The solids fix the number of objects,
    // and a band copy looks up its own set with the same object index.
    std::vector<std::vector<PartCount>> counts(solids.objects.size());
    double vertices = 0;
    for (size_t object = 0; object < counts.size(); ++object) {
        for (const CopyLayout& layout : layouts) {
            const OutlineSet& set = setOf(layout);
            vertices +=
                counts[object].emplace_back(CountPart(layout, set, set.objects[object])).Total();
        }
    }
    // Takes the total of all parts before the first is built, then is passed to each part to weigh
    // its filled caps.
    BuildWeight weight(vertices, memoryBudget);

    std::vector<std::vector<PartMesh>> parts(counts.size());
    for (size_t object = 0; object < parts.size(); ++object) {
        for (size_t copy = 0; copy < layouts.size(); ++copy) {
            parts[object].push_back(BuildPart(layouts[copy], setOf(layouts[copy]).RecordsOf(object),
                                              counts[object][copy], weight));
        }
    }
    return parts;
}

}  // namespace voxtrel
