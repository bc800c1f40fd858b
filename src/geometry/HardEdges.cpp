/*
 * Fills the gaps that creases leave when vertices move along their normals. fillHardEdges bridges
 * two edges that share positions but not normals, and fillCorners caps the openings whose rims are
 * edges of next to no length. The short sides of the bridges are such edges, so their rims are
 * there to find only after fillHardEdges has run. Both get their edges from ForEachEdgeByPosition,
 * whose table and `processed` marks last for one call.
 */
#include <algorithm>

#include "geometry/CellGrid.h"
#include "geometry/EdgeTable.h"
#include "geometry/ModelTools.h"
#include "geometry/Partition.h"

namespace voxtrel::ModelTools {
namespace {

/// Calls `visit(edge, bucket)` for each edge that is not processed by its turn, with the edges that
/// join the same two grid cells.
template <class Visit>
void ForEachEdgeByPosition(const VertexArray& vertices, const TriangleList& triangles,
                           Float3 boundsMin, Float3 boundsMax, Visit visit) {
    // The positions are centred and the bounds are not; outside its box a grid has few keys.
    const Float3 half = (boundsMax - boundsMin) * 0.5f;
    // Bounds of (2, 0, 0) to (6, 2, 2) give a grid from (-2, -1, -1) to (2, 1, 1).
    const CellGrid grid(-half, half);
    // A sum is the same whichever end comes first, but does not tell which two cells made it, so
    // the visitors compare positions again.
    std::vector<Edge> edges = buildEdgeTable(
        vertices, triangles, [&](Float3 a, Float3 b) { return grid.KeyOf(a) + grid.KeyOf(b); });
    const ClassMembers buckets(
        Partition(edges.size(), [&](size_t edge) { return std::array{edges[edge].key}; }));

    std::vector<Edge*> bucket;
    for (size_t i = 0; i < buckets.size(); ++i) {
        bucket.clear();
        for (uint32_t edge : buckets[i]) bucket.push_back(&edges[edge]);
        // Visits may append to the triangle list: the loop reads only `edges`, so new triangles
        // wait for the next call.
        for (Edge* edge : bucket) {
            if (!edge->processed) visit(*edge, bucket);
        }
    }
}

/// Whether two edges are the same segment, with different normals at one end or both.
bool isHardEdge(const VertexArray& vertices, const Edge& first, const Edge& second) {
    const ModelVertex& a = vertices[first.aIndex];
    const ModelVertex& b = vertices[first.bIndex];
    const auto creasedAgainst = [&](const ModelVertex& otherA, const ModelVertex& otherB) {
        return a.position == otherA.position && b.position == otherB.position &&
               (a.normal != otherA.normal || b.normal != otherB.normal);
    };
    // Neighbours with the same winding run along a shared segment in opposite directions, so both
    // are tried.
    return creasedAgainst(vertices[second.aIndex], vertices[second.bIndex]) ||
           creasedAgainst(vertices[second.bIndex], vertices[second.aIndex]);
}

bool SharesPosition(const VertexArray& vertices, const Edge& first, const Edge& second) {
    const auto touchesSecond = [&](int32_t index) {
        return vertices[index].position == vertices[second.aIndex].position ||
               vertices[index].position == vertices[second.bIndex].position;
    };
    return touchesSecond(first.aIndex) || touchesSecond(first.bIndex);
}

/// Chains the edges of no length around a corner, two indices for each. Their vertices coincide,
/// so they are told apart by where displacement would take them.
std::vector<int32_t> ChainEdges(const VertexArray& vertices, const Edge& first,
                                std::vector<const Edge*> rest) {
    const auto displaced = [&](int32_t index) {
        return vertices[index].position + vertices[index].normal;
    };
    // Only the last end is extended, and each round erases an edge from `rest`, so this ends.
    std::vector<int32_t> loop{first.aIndex, first.bIndex};
    for (;;) {
        const Float3 end = displaced(loop.back());
        const auto next = std::ranges::find_if(rest, [&](const Edge* edge) {
            return displaced(edge->aIndex) == end || displaced(edge->bIndex) == end;
        });
        if (next == rest.end()) return loop;

        const Edge& edge = **next;
        const bool forward = displaced(edge.aIndex) == end;
        loop.push_back(forward ? edge.aIndex : edge.bIndex);
        loop.push_back(forward ? edge.bIndex : edge.aIndex);
        rest.erase(next);
    }
}

}  // namespace

void fillHardEdges(const VertexArray& vertices, TriangleList& triangles, Float3 boundsMin,
                   Float3 boundsMax) {
    const auto bridge = [&](Edge& edge, std::span<Edge* const> bucket) {
        const auto found = std::ranges::find_if(bucket, [&](const Edge* other) {
            return other != &edge && !other->processed && isHardEdge(vertices, edge, *other);
        });
        if (found == bucket.end()) return;

        Edge& other = **found;
        // For a to b against b' to a', these are the halves of the quad a, a', b', b, which has no
        // area until its corners are displaced.
        triangles.push_back({edge.aIndex, other.aIndex, edge.bIndex});
        triangles.push_back({other.aIndex, edge.aIndex, other.bIndex});
        edge.processed = other.processed = true;
    };
    ForEachEdgeByPosition(vertices, triangles, boundsMin, boundsMax, bridge);
}

void fillCorners(const VertexArray& vertices, TriangleList& triangles, Float3 boundsMin,
                 Float3 boundsMax) {
    const auto close = [&](Edge& edge, std::span<Edge* const> bucket) {
        // Marked first, so that the edge stays out of its own rim.
        edge.processed = true;
        if (EdgeLength(vertices, edge) > kEdgeTolerance) return;

        std::vector<const Edge*> rim;
        for (Edge* other : bucket) {
            if (other->processed || EdgeLength(vertices, *other) >= kEdgeTolerance) continue;
            if (!SharesPosition(vertices, edge, *other)) continue;
            other->processed = true;
            rim.push_back(other);
        }
        const std::vector<int32_t> loop = ChainEdges(vertices, edge, std::move(rim));
        // A fan around loop[0], wound against the rim. Four edges give eight indices, so k is 1
        // and 3 and the triangles are (0, 3, 1) and (0, 5, 3); fewer than three edges give none.
        for (size_t k = 1; k + 5 <= loop.size(); k += 2) {
            triangles.push_back({loop[0], loop[k + 2], loop[k]});
        }
    };
    ForEachEdgeByPosition(vertices, triangles, boundsMin, boundsMax, close);
}

}  // namespace voxtrel::ModelTools
