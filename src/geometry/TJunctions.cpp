#include <algorithm>

#include "geometry/CellGrid.h"
#include "geometry/EdgeTable.h"
#include "geometry/ModelTools.h"
#include "geometry/Partition.h"
#include "geometry/PointTree.h"

namespace voxtrel::ModelTools {
namespace {

/// The search must not lose to rounding a point that the exact test would accept.
constexpr float kSearchMargin = 10 * kEdgeTolerance;

uint32_t DirectionKey(Float3 start, Float3 end) {
    const Float3 direction = Normalized(start - end);
    return CellGrid::Pack(direction) + CellGrid::Pack(-direction);
}

/// A vertex at the fraction `t` of the way along an edge.
struct Cut {
    int32_t vertex;
    float t;
};

/// All edges of a flat grid share a few directions, so comparing those of equal key pair by pair
/// would take quadratic time. The splitter looks for points inside an edge instead, and then at
/// the edges that end there.
class JunctionSplitter {
public:
    JunctionSplitter(VertexArray& vertices, TriangleList& triangles)
        : vertices_(vertices),
          triangles_(triangles),
          edges_(buildEdgeTable(vertices, triangles, DirectionKey)),
          cornersAt_(CornersByPosition(vertices, triangles)),
          points_(DistinctPoints()),
          tree_(points_) {}

    void Run() {
        for (uint32_t edge = 0; edge < edges_.size(); ++edge) {
            if (edges_[edge].processed) continue;
            std::vector<Cut> cuts = FindCuts(edges_[edge]);
            if (!cuts.empty()) Split(edge, std::move(cuts));
        }
    }

private:
    static uint32_t NextEdge(uint32_t edge) { return edge - edge % 3 + (edge + 1) % 3; }
    static uint32_t PreviousEdge(uint32_t edge) { return NextEdge(NextEdge(edge)); }

    std::vector<Float3> DistinctPoints() const {
        std::vector<Float3> points(cornersAt_.size());
        for (size_t i = 0; i < points.size(); ++i) {
            points[i] = vertices_[edges_[cornersAt_[i].front()].aIndex].position;
        }
        return points;
    }

    /// The ends of shorter, parallel edges that lie inside `edge`. Those edges are used up.
    std::vector<Cut> FindCuts(const Edge& edge) {
        const Float3 start = vertices_[edge.aIndex].position;
        const Float3 end = vertices_[edge.bIndex].position;
        const float length = Length(end - start);
        nearby_.clear();
        tree_.FindNearSegment(start, end, kSearchMargin, nearby_);

        std::vector<Cut> cuts;
        std::vector<Edge*> usedUp;
        for (uint32_t point : nearby_) {
            const Float3 offset = points_[point] - start;
            const float fromStart = Length(offset) / length;
            const float fromEnd = Length(points_[point] - end) / length;
            const bool inside = fromStart > 0 && fromStart < 1 && fromEnd > 0 && fromEnd < 1 &&
                                Length(Cross(offset, end - start)) / length < kEdgeTolerance;
            if (!inside) continue;

            for (uint32_t corner : cornersAt_[point]) {
                for (Edge* other : {&edges_[corner], &edges_[PreviousEdge(corner)]}) {
                    if (other->processed || other->key != edge.key) continue;
                    if (EdgeLength(vertices_, *other) >= length) continue;
                    cuts.push_back({edges_[corner].aIndex, fromStart});
                    usedUp.push_back(other);
                }
            }
        }
        for (Edge* other : usedUp) other->processed = true;
        return cuts;
    }

    /// A vertex at the cut's position, shaded like the edge at that point.
    int32_t AddVertex(const Edge& edge, const Cut& cut) {
        const ModelVertex& a = vertices_[edge.aIndex];
        const ModelVertex& b = vertices_[edge.bIndex];
        vertices_.push_back({.position = vertices_[cut.vertex].position,
                             .uv = Lerp(a.uv, b.uv, cut.t),
                             .normal = Normalized(Lerp(a.normal, b.normal, cut.t))});
        return static_cast<int32_t>(vertices_.size() - 1);
    }

    /// Replaces the edge's triangle by a fan from the opposite corner.
    void Split(uint32_t number, std::vector<Cut> cuts) {
        Edge& edge = edges_[number];
        edge.processed = true;
        cuts.push_back({edge.aIndex, 0});
        cuts.push_back({edge.bIndex, 1});
        std::ranges::stable_sort(cuts, {}, &Cut::t);
        cuts.erase(std::ranges::unique(cuts, {}, &Cut::t).begin(), cuts.end());
        for (Cut& cut : cuts) cut.vertex = AddVertex(edge, cut);

        Triangle piece = triangles_[edge.triangle];
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            piece[number % 3] = cuts[k].vertex;
            piece[(number + 1) % 3] = cuts[k + 1].vertex;
            (k == 0 ? triangles_[edge.triangle] : triangles_.emplace_back()) = piece;
        }

        // The following edge is now a side of the fan's last piece, and may need splitting too.
        Edge& next = edges_[NextEdge(number)];
        if (next.triangle == edge.triangle) next.triangle = triangles_.size() - 1;
    }

    VertexArray& vertices_;
    TriangleList& triangles_;
    std::vector<Edge> edges_;
    const ClassMembers cornersAt_;
    const std::vector<Float3> points_;
    const PointTree tree_;
    std::vector<uint32_t> nearby_;
};

}  // namespace

void splitTJunctions(VertexArray& vertices, TriangleList& triangles) {
    JunctionSplitter(vertices, triangles).Run();
}

}  // namespace voxtrel::ModelTools
