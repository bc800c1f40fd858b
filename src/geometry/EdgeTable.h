#pragma once

#include <cstdint>
#include <vector>

#include "geometry/ModelVertex.h"

namespace voxtrel::ModelTools {

/// Edges shorter than this have no length, and points nearer than this to a line lie on it.
constexpr float kEdgeTolerance = 0.000001f;

/// One side of a triangle. Triangle t has the edges 3t, 3t + 1 and 3t + 2, each of which starts at
/// the corner of the same number.
struct Edge {
    int32_t aIndex;
    int32_t bIndex;
    uint32_t triangle;
    uint32_t key;  ///< Only edges with equal keys are compared.
    bool processed = false;
};

/// The edges of a triangle list. `keyOf(start, end)` must not depend on the order of the two.
template <class KeyOf>
std::vector<Edge> buildEdgeTable(const VertexArray& vertices, const TriangleList& triangles,
                                 KeyOf keyOf) {
    std::vector<Edge> edges;
    edges.reserve(3 * triangles.size());
    for (uint32_t t = 0; t < triangles.size(); ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            const int32_t a = triangles[t][corner];
            const int32_t b = triangles[t][(corner + 1) % 3];
            edges.push_back({a, b, t, keyOf(vertices[a].position, vertices[b].position)});
        }
    }
    return edges;
}

inline float EdgeLength(const VertexArray& vertices, const Edge& edge) {
    return Length(vertices[edge.bIndex].position - vertices[edge.aIndex].position);
}

}  // namespace voxtrel::ModelTools
