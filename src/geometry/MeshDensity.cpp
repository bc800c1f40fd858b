/*
 * Merges equal vertices and splits triangles into smaller ones. subdivide gives each triangle
 * midpoints of its own, even along an edge that two triangles share, and optimizeMesh can merge
 * such duplicates afterwards, as it keeps one vertex per distinct position, UV and normal.
 */
#include <limits>
#include <stdexcept>

#include "geometry/MeshMath.h"
#include "geometry/ModelTools.h"
#include "geometry/Partition.h"

namespace voxtrel::ModelTools {
namespace {

ModelVertex Midpoint(const ModelVertex& a, const ModelVertex& b) {
    return {.position = (a.position + b.position) * 0.5f,
            .uv = (a.uv + b.uv) * 0.5f,
            .normal = (a.normal + b.normal) * 0.5f,
            .tangent = (a.tangent + b.tangent) * 0.5f};
}

/// Makes room for all passes at once, so that a request too large fails before any work is done.
void ReserveMidpoints(int level, VertexArray& vertices, size_t triangleCount) {
    // Four vertices, two triangles and two passes need 4 + 6 + 24 = 34.
    size_t total = vertices.size();
    for (int pass = 0; pass < level; ++pass, triangleCount *= 4) {
        total += 3 * triangleCount;
        if (total > std::numeric_limits<int32_t>::max()) {
            throw std::length_error("Too many vertices to subdivide");
        }
    }
    // A model is subdivided range by range: an exact fit would copy the array for each.
    if (total > vertices.capacity()) vertices.reserve(std::max(total, vertices.size() * 3 / 2));
}

TriangleList SplitInFour(VertexArray& vertices, const TriangleList& triangles) {
    const auto addMidpoint = [&](int32_t a, int32_t b) {
        vertices.push_back(Midpoint(vertices[a], vertices[b]));
        return static_cast<int32_t>(vertices.size() - 1);
    };
    TriangleList split;
    split.reserve(4 * triangles.size());
    for (const auto& [a, b, c] : triangles) {
        const int32_t ab = addMidpoint(a, b);
        const int32_t bc = addMidpoint(b, c);
        const int32_t ca = addMidpoint(c, a);
        // Each new triangle keeps the winding of the old one.
        split.insert(split.end(), {{a, ab, ca}, {ab, b, bc}, {bc, c, ca}, {ab, bc, ca}});
    }
    return split;
}

}  // namespace

void optimizeMesh(VertexArray& vertices, TriangleList& triangles) {
    // Numbers corners, not vertices, so vertices that no triangle uses are dropped. Tangents are
    // not in the key: of vertices that differ only there, the first corner's stays.
    const Partition corners(3 * triangles.size(), [&](size_t corner) {
        const ModelVertex& v = vertices[VertexOfCorner(triangles, corner)];
        return ExactKey(v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y, v.normal.x,
                        v.normal.y, v.normal.z);
    });

    VertexArray merged;
    merged.reserve(corners.ClassCount());
    for (uint32_t corner : corners.FirstItems()) {
        merged.push_back(vertices[VertexOfCorner(triangles, corner)]);
    }
    vertices = std::move(merged);

    // Counts corners in the order of VertexOfCorner. A class number serves as an index because
    // `merged` was filled in the order of the classes.
    size_t corner = 0;
    for (Triangle& triangle : triangles) {
        for (int32_t& index : triangle) index = static_cast<int32_t>(corners.ClassOf(corner++));
    }
}

void subdivide(int level, VertexArray& vertices, TriangleList& triangles) {
    if (triangles.empty()) return;
    ReserveMidpoints(level, vertices, triangles.size());
    // A level of zero or less changes nothing.
    for (int pass = 0; pass < level; ++pass) triangles = SplitInFour(vertices, triangles);
}

}  // namespace voxtrel::ModelTools
