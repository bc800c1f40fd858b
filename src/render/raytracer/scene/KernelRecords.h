#pragma once

// The records that the kernels read, byte for byte as kernels/Records.cl declares them. An OpenCL
// float3 takes as much room as a float4.

#include <array>
#include <cstdint>

#include "foundation/math/Matrix4.h"

namespace voxtrel {

using KernelFloat4 = std::array<float, 4>;

struct s_vertex {
    KernelFloat4 normal;
};

/// Where one mesh range starts in the lists of all nodes, normals and triangles.
struct s_mesh {
    uint32_t bvhOffset;
    uint32_t vertexOffset;
    uint32_t triangleOffset;
};

struct s_mesh_instance {
    Matrix4 matrix;
    Matrix4 invMatrix;
    uint32_t meshOffset;
    float opacity;
    int16_t castShadows;
    int16_t castAO;
    int32_t visibleToCamera;
};

struct s_camera {
    KernelFloat4 position;
    Matrix4 invProjectionMatrix;
    Matrix4 invViewMatrix;
};

/// A node of a tree. The links of an interior node are its two children, which are adjacent; those
/// of a leaf are the negated position of its first item, and its number of items.
struct s_bvh {
    std::array<float, 3> maxPoint;
    int32_t linkA;
    std::array<float, 3> minPoint;
    int32_t linkB;

    bool IsLeaf() const { return linkA <= 0; }
};

struct s_triangle {
    KernelFloat4 edge1;
    KernelFloat4 edge2;
    KernelFloat4 position;
};

struct s_bvh_triangle {
    s_triangle triangle;
    std::array<int32_t, 4> triangleIndices;
};

/// What the camera sees in one pixel.
struct s_collision {
    int32_t index;            ///< Of the instance; -1 for no hit.
    int32_t triangleIndices;  ///< Position among the triangles of its mesh range.
    std::array<float, 2> uv;
};

static_assert(sizeof(s_vertex) == 16);
static_assert(sizeof(s_mesh) == 12);
static_assert(sizeof(s_mesh_instance) == 144);
static_assert(sizeof(s_camera) == 144);
static_assert(sizeof(s_bvh) == 32);
static_assert(sizeof(s_triangle) == 48);
static_assert(sizeof(s_bvh_triangle) == 64);
static_assert(sizeof(s_collision) == 16);

}  // namespace voxtrel
