/*
 * Builds the triangle meshes that the ray tracer's tests share, as plain lists of vertices without
 * indices. A soup can be handed on as a mesh description or as primitives for the BVH builder, and
 * ScaleThenMove gives the matrix that places it.
 */
#pragma once

#include <random>
#include <vector>

#include "render/raytracer/RayTracer.h"
#include "render/raytracer/scene/BvhBuilder.h"

namespace voxtrel::test {

using Position = std::array<float, 3>;

/// Separate triangles, three vertices each.
struct TriangleSoup {
    std::vector<RayTracerVertex> vertices;

    uint32_t TriangleCount() const { return static_cast<uint32_t>(vertices.size() / 3); }

    // The description points into vertices, so the soup must outlive its use and not grow
    // meanwhile.
    RayTracerMeshDesc Describe() const {
        return {.nonIndexed = true,
                .vertices = vertices.data(),
                .vertexCount = static_cast<uint32_t>(vertices.size()),
                .ranges = {{0, 0}}};
    }

    std::vector<BvhPrimitive> Primitives() const {
        std::vector<BvhPrimitive> primitives;
        for (uint32_t i = 0; i < vertices.size(); i += 3) {
            primitives.push_back(MakeTrianglePrimitive(vertices, i, i + 1, i + 2));
        }
        return primitives;
    }
};

/// Small triangles scattered through the cube from -1 to 1.
inline TriangleSoup RandomTriangles(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1, 1);
    TriangleSoup soup;
    for (int i = 0; i < count; ++i) {
        const Position centre = {unit(random), unit(random), unit(random)};
        for (int corner = 0; corner < 3; ++corner) {
            Position position = centre;
            // Corners lie up to 0.2 from the centre on each axis, so they can reach 1.2.
            for (float& coordinate : position) coordinate += 0.2f * unit(random);
            soup.vertices.push_back({.position = position});
        }
    }
    return soup;
}

/// One triangle in the plane z = 0 that covers the square from -1 to 1, `count` times over.
inline TriangleSoup CoincidentTriangles(int count) {
    TriangleSoup soup;
    for (int i = 0; i < count; ++i) {
        // The long edge is the line x + y = 3, and the square's farthest corner has 1 + 1 = 2.
        for (Position position : {Position{-1, -1, 0}, Position{4, -1, 0}, Position{-1, 4, 0}}) {
            soup.vertices.push_back({.position = position, .normal = {0, 0, 1}});
        }
    }
    return soup;
}

/// The cube from -1 to 1.
inline TriangleSoup Cube() {
    constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    TriangleSoup soup;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            for (const auto& [u, v] : kCorners) {
                RayTracerVertex& vertex = soup.vertices.emplace_back();
                vertex.position[axis] = vertex.normal[axis] = side;
                // The other two axes follow in cyclic order: for axis 2, u is x and v is y. Both
                // sides share one winding, so on the side at -1 it runs against the outward
                // normal.
                vertex.position[(axis + 1) % 3] = u;
                vertex.position[(axis + 2) % 3] = v;
            }
        }
    }
    return soup;
}

// Column by column, with the move in entries 12 to 14.
inline Matrix4 ScaleThenMove(Position scale, Position move) {
    return {scale[0], 0, 0, 0, 0, scale[1], 0, 0, 0, 0, scale[2], 0, move[0], move[1], move[2], 1};
}

}  // namespace voxtrel::test
