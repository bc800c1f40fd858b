/*
 * Computes a shading normal for the polygon corners of an object, stored at polygon × 4 + corner.
 * ComputeVertexNormals picks one of three ways: normals stored in a tag, full smoothing across
 * each point, or smoothing limited by an angle and by break edges. The limited way lists the
 * corners on each point and lets FanSmoother split them into fans that share one normal. Indices
 * are validated once at the entry, and the functions below it use them unchecked, so anyone
 * calling those directly has to validate first.
 */
#include "c4d/objects/VertexNormals.h"

#include <algorithm>
#include <numeric>

#include "c4d/objects/PointObject.h"
#include "c4d/objects/PointObjectData.h"
#include "c4d/tags/DataTags.h"

namespace c4d {

namespace {

using Polygons = std::span<const C4DPolygon>;

/// Polygon × 4 + k. The edge that leaves a corner has the corner's number, except in a triangle,
/// where the edge from c to a is the fourth.
using CornerId = size_t;

/// The corners that lie on each point, by decreasing polygon.
struct PointCornerTable {
    // Has one entry more than there are points, so that the last point's range has an end too.
    std::vector<size_t> starts;
    std::vector<CornerId> corners;

    std::span<const CornerId> CornersOf(size_t point) const {
        return std::span(corners).subspan(starts[point], starts[point + 1] - starts[point]);
    }
};

bool IsDegenerate(const C4DPolygon& p) {
    // A repeated corner makes a polygon degenerate, except c == d, which is how a triangle is
    // stored.
    return p.a == p.b || p.a == p.c || p.a == p.d || p.b == p.c || p.b == p.d;
}

template <class Visit>
void ForEachCorner(Polygons polygons, bool skipDegenerate, Visit visit) {
    for (size_t i = 0; i < polygons.size(); ++i) {
        const C4DPolygon& polygon = polygons[i];
        if (skipDegenerate && IsDegenerate(polygon)) continue;
        // A triangle is visited three times, so its fourth slot is skipped and keeps its initial
        // value in the results.
        for (int k = 0; k < polygon.CornerCount(); ++k) visit(i * 4 + k, polygon.Corner(k));
    }
}

PointCornerTable BuildPointCornerTable(int32_t pointCount, Polygons polygons) {
    PointCornerTable table{std::vector<size_t>(size_t(pointCount) + 1), {}};
    // Counts the corners on each point, and the running sum then turns the counts into range ends.
    // Counts of 2, 0 and 3 become 2, 2, 5, 5, and after the filling 0, 2, 2, 5, which leaves the
    // second point an empty range. Both passes must skip the same polygons, or the ranges would
    // not match their contents.
    ForEachCorner(polygons, true, [&](CornerId, int32_t point) { ++table.starts[point]; });
    std::partial_sum(table.starts.begin(), table.starts.end(), table.starts.begin());

    // Filling each point's range from its end turns the ends into starts.
    table.corners.resize(table.starts.back());
    ForEachCorner(polygons, true, [&](CornerId corner, int32_t point) {
        table.corners[--table.starts[point]] = corner;
    });
    return table;
}

/// Groups the corners around one point into fans of faces that are smooth with their neighbours.
/// Its buffers serve one point after another.
class FanSmoother {
public:
    FanSmoother(Polygons polygons, std::span<const FloatVector> faceNormals, float limitCosine,
                std::span<const uint8_t> breakFlags)
        : polygons_(polygons),
          faceNormals_(faceNormals),
          limitCosine_(limitCosine),
          breakFlags_(breakFlags) {}

    // Each corner not yet taken starts a fan, which then grows over smooth edges in both
    // directions. Since a corner joins one fan only, its normal is written once.
    void SmoothCornerNormals(std::span<const CornerId> corners, CornerNormalArray& result) {
        Gather(corners);
        for (Wedge& seed : wedges_) {
            if (seed.visited) continue;
            seed.visited = true;
            fan_.assign(1, seed.corner);
            for (const Spoke& spoke : seed.spokes) {
                // This checks the break flag on the seed's side of the edge; the neighbour's side
                // is checked when the edge is crossed. A flag on either side is therefore enough
                // to stop the fan.
                if (!spoke.isBreak) Walk(seed.corner, spoke.point);
            }

            FloatVector sum;
            for (CornerId corner : fan_) sum = sum + NormalAt(corner);
            // A lone corner keeps its face normal as it is; only a sum of several has to be
            // brought back to unit length.
            if (fan_.size() > 1) sum = NormalizeFloatVector(sum);
            for (CornerId corner : fan_) result[corner] = sum;
        }
    }

private:
    /// With more corners than this, a point's wedges are looked up instead of scanned.
    static constexpr size_t kMaxScanned = 32;

    /// An edge from the point to a neighbour.
    struct Spoke {
        int32_t point;
        bool isBreak;
    };

    /// A corner, with the edges to its previous and its next neighbour.
    struct Wedge {
        CornerId corner;
        std::array<Spoke, 2> spokes;
        bool visited = false;
    };

    // Sorts by point and then by wedge, so the indexed search finds the same wedge first as the
    // plain scan would.
    struct IndexEntry {
        int32_t point;
        uint32_t wedge;
        auto operator<=>(const IndexEntry&) const = default;
    };

    const FloatVector& NormalAt(CornerId corner) const { return faceNormals_[corner / 4]; }

    Wedge WedgeAt(CornerId corner) const {
        const C4DPolygon& polygon = polygons_[corner / 4];
        const int last = polygon.CornerCount() - 1;
        const int k = static_cast<int>(corner % 4);
        const auto spoke = [&](int neighbour, int edge) {
            return Spoke{polygon.Corner(neighbour),
                         !breakFlags_.empty() && breakFlags_[corner - k + edge] != 0};
        };
        // The edge to the previous neighbour has that neighbour's number, and the one to the next
        // has the corner's own. The closing edge is number 3 for triangles and quads alike. For
        // corner c of triangle 5, id 22, the edges are 21 towards b and 23 towards a.
        return {corner,
                {k == 0 ? spoke(last, 3) : spoke(k - 1, k - 1),
                 k == last ? spoke(0, 3) : spoke(k + 1, k)}};
    }

    void Gather(std::span<const CornerId> corners) {
        wedges_.clear();
        for (CornerId corner : corners) wedges_.push_back(WedgeAt(corner));

        index_.clear();
        // An empty index tells FindUnvisited to scan, so it is cleared for each point and filled
        // only from 33 corners on.
        if (wedges_.size() <= kMaxScanned) return;
        for (uint32_t i = 0; i < wedges_.size(); ++i) {
            for (const Spoke& spoke : wedges_[i].spokes) index_.push_back({spoke.point, i});
        }
        std::ranges::sort(index_);
        passed_.assign(index_.size(), 0);
    }

    /// The first wedge not yet in a fan that has an edge to `point`.
    Wedge* FindUnvisited(int32_t point) {
        if (index_.empty()) {
            const auto found = std::ranges::find_if(wedges_, [point](const Wedge& wedge) {
                return !wedge.visited &&
                       (wedge.spokes[0].point == point || wedge.spokes[1].point == point);
            });
            return found != wedges_.end() ? &*found : nullptr;
        }

        // Any number of faces can share one edge, so the visited ones are passed only once.
        const size_t first =
            std::ranges::lower_bound(index_, point, {}, &IndexEntry::point) - index_.begin();
        // The counter is held by reference and survives the call. Within one point a visited wedge
        // stays visited, so the entries already passed need no second look.
        for (size_t& passed = passed_[first];; ++passed) {
            const size_t at = first + passed;
            if (at == index_.size() || index_[at].point != point) return nullptr;
            if (Wedge& wedge = wedges_[index_[at].wedge]; !wedge.visited) return &wedge;
        }
    }

    /// Crosses the edge from `current` to `point`, if it is smooth. Moves both on to the far side.
    bool FindNextSmoothCorner(CornerId& current, int32_t& point) {
        Wedge* wedge = FindUnvisited(point);
        if (!wedge) return false;
        const int shared = wedge->spokes[0].point == point ? 0 : 1;
        // A refused wedge is not marked, so it can still start a fan of its own.
        if (wedge->spokes[shared].isBreak ||
            Dot(NormalAt(wedge->corner), NormalAt(current)) <= limitCosine_) {
            return false;
        }
        wedge->visited = true;
        current = wedge->corner;
        // The walk goes on over the wedge's other edge.
        point = wedge->spokes[1 - shared].point;
        return true;
    }

    // Both arguments are copies, so the seed stays as it was for the walk in the other direction.
    // The walk ends at the latest when no unvisited wedge is left, as each step marks one.
    void Walk(CornerId current, int32_t point) {
        while (FindNextSmoothCorner(current, point)) fan_.push_back(current);
    }

    Polygons polygons_;
    std::span<const FloatVector> faceNormals_;
    float limitCosine_;
    std::span<const uint8_t> breakFlags_;

    std::vector<Wedge> wedges_;
    std::vector<CornerId> fan_;
    std::vector<IndexEntry> index_;
    std::vector<size_t> passed_;  ///< at a point's first index entry: how many of them are visited
};

CornerNormalArray UnpackNormalTag(const NormalTag& tag, size_t polygonCount) {
    CornerNormalArray normals;
    normals.reserve(polygonCount * 4);
    for (size_t i = 0; i < polygonCount; ++i) {
        // Entries are appended in turn, so they line up with the corner ids as long as the tag
        // gives four normals for each polygon.
        for (const C4DVector& normal : tag.GetPolygonNormals(static_cast<int32_t>(i))) {
            normals.push_back(ToFloatVector(normal));
        }
    }
    return normals;
}

CornerNormalArray SmoothFully(size_t pointCount, Polygons polygons,
                              std::span<const FloatVector> faceNormals) {
    std::vector<FloatVector> pointNormals(pointCount);
    ForEachCorner(polygons, false, [&](CornerId corner, int32_t point) {
        // Each face adds its normal without regard to its area. Degenerate polygons take part
        // here, so that their corners get a normal as well.
        pointNormals[point] = pointNormals[point] + faceNormals[corner / 4];
    });
    for (FloatVector& normal : pointNormals) normal = NormalizeFloatVector(normal);

    CornerNormalArray normals(polygons.size() * 4);
    ForEachCorner(polygons, false,
                  [&](CornerId corner, int32_t point) { normals[corner] = pointNormals[point]; });
    return normals;
}

}  // namespace

CornerNormalArray ComputeVertexNormals(const BaseObject& object) {
    const BaseTag* phong = object.FindTag(kPhongTagType);
    const auto points = PointObject::PointArray(object);
    const Polygons polygons = PolygonObject::PolygonArray(object);
    // The smoothing code indexes the points without checks, so a single corner out of range gives
    // an empty result here.
    if (!phong || polygons.empty() || !PolygonObject::HasValidPolygons(object)) return {};

    const auto* stored = object.FindTag<NormalTag>();
    // Stored normals take precedence over the phong settings, but a tag that is too short for the
    // polygons is passed over.
    if (stored && stored->Count() >= std::ssize(polygons)) {
        return UnpackNormalTag(*stored, polygons.size());
    }

    const std::vector<FloatVector> faceNormals = ComputePolygonNormals(points, polygons);
    const IdValueContainer& settings = phong->GetDataContainer();
    if (!settings.GetBool(kPhongUseAngleLimit)) {
        return SmoothFully(points.size(), polygons, faceNormals);
    }

    const auto* data = dynamic_cast<const PolygonObjectData*>(object.GetNodeData());
    // The break edges are kept in the polygon data, so without such data the setting has no
    // effect.
    const bool useBreaks = data && settings.GetBool(kPhongUseBreakEdges);
    return ComputePhongNormals(PointObject::PointCount(object), polygons, faceNormals,
                               std::cos(settings.GetFloat(kPhongAngleLimit)),
                               useBreaks ? &data->BreakEdgeSelection() : nullptr);
}

std::vector<FloatVector> ComputePolygonNormals(std::span<const C4DVector> points,
                                               Polygons polygons) {
    std::vector<FloatVector> normals;
    normals.reserve(polygons.size());
    for (const C4DPolygon& polygon : polygons) {
        const C4DVector a = points[polygon.a];
        const C4DVector diagonal = points[polygon.c] - a;
        C4DVector normal = VectorNormalize(Cross(points[polygon.b] - a, diagonal));
        if (!polygon.IsTriangle()) {
            // A quad is treated as the triangles a-b-c and a-c-d. Each half is normalised before
            // they are added, so both count the same whatever their size.
            const C4DVector otherHalf = VectorNormalize(Cross(diagonal, points[polygon.d] - a));
            normal = VectorNormalize(normal + otherHalf);
        }
        normals.push_back(ToFloatVector(normal));
    }
    return normals;
}

CornerNormalArray ComputePhongNormals(int32_t pointCount, Polygons polygons,
                                      std::span<const FloatVector> faceNormals, double limitCosine,
                                      const BaseSelect* breakEdges) {
    const PointCornerTable table = BuildPointCornerTable(pointCount, polygons);
    std::vector<uint8_t> breakFlags;
    // Without break edges the flags stay empty, which WedgeAt takes to mean that no edge is
    // broken.
    if (breakEdges) breakFlags = breakEdges->ToFlagBytes(std::ssize(polygons) * 4);

    CornerNormalArray normals(polygons.size() * 4);
    FanSmoother smoother(polygons, faceNormals, static_cast<float>(limitCosine), breakFlags);
    for (int32_t point = 0; point < pointCount; ++point) {
        // Degenerate polygons are not in the table, so their corners keep the value they were
        // created with.
        smoother.SmoothCornerNormals(table.CornersOf(point), normals);
    }
    return normals;
}

}  // namespace c4d
