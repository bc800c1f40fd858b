#pragma once

// Bounding-volume hierarchies, split by the surface-area heuristic with a full sweep of every axis.
// Large builds use threads of their own; the tree does not depend on how many.

#include <algorithm>
#include <cfloat>
#include <span>
#include <vector>

#include "render/raytracer/scene/KernelRecords.h"

namespace voxtrel {

/// No leaf lies further below the root, whatever the primitives. The kernels size their traversal
/// stack by it.
constexpr int kMaxBvhDepth = 63;

/// Has a fourth, unused lane, so that growing it takes two vector instructions.
struct BvhBox {
    KernelFloat4 min = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    KernelFloat4 max = {-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};

    /// Coordinates that are not numbers are ignored.
    void Grow(const BvhBox& other) {
        for (size_t i = 0; i < min.size(); ++i) min[i] = std::min(min[i], other.min[i]);
        for (size_t i = 0; i < max.size(); ++i) max[i] = std::max(max[i], other.max[i]);
    }
    void Grow(const KernelFloat4& point) { Grow(BvhBox{point, point}); }

    float Extent(int axis) const { return max[axis] - min[axis]; }
    float SurfaceArea() const {
        const float x = Extent(0), y = Extent(1), z = Extent(2);
        return 2 * (x * y + x * z + y * z);
    }
};

struct BvhPrimitive {
    BvhBox box;
    KernelFloat4 centroid;
    s_bvh_triangle item;
};

struct InstancePrimitive {
    BvhBox box;
    KernelFloat4 centroid;
    uint32_t item;  ///< The index of the instance.
};

/// Node 0 is the root; without primitives there is no node. Leaves name runs of `items`.
template <class Item>
struct Bvh {
    BvhBox box;
    std::vector<s_bvh> nodes;
    std::vector<Item> items;
};

/// A vertex as RayTracerMeshDesc lays it out.
struct RayTracerVertex {
    std::array<float, 3> position;
    std::array<float, 2> textureCoordinate;
    std::array<float, 3> normal;
    std::array<float, 4> tangent;
};
static_assert(sizeof(RayTracerVertex) == 48);

BvhPrimitive MakeTrianglePrimitive(std::span<const RayTracerVertex> vertices, uint32_t a,
                                   uint32_t b, uint32_t c);

/// A leaf holds up to four triangles.
Bvh<s_bvh_triangle> BuildMeshBvh(std::span<const BvhPrimitive> primitives);

/// A leaf holds one instance.
Bvh<uint32_t> BuildInstanceBvh(std::span<const InstancePrimitive> primitives);

}  // namespace voxtrel
