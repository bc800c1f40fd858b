#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "render/raytracer/RayTracer.h"
#include "render/raytracer/scene/BvhBuilder.h"

namespace voxtrel {

/// The mesh ranges of a scene, joined into the lists that the kernels index.
struct TracerGeometry {
    std::vector<s_vertex> vertices;
    std::vector<s_bvh> nodes;
    std::vector<s_bvh_triangle> triangles;
    std::vector<s_mesh> meshes;
};

/// What changes with every sample.
struct TracerPlacement {
    std::vector<s_mesh_instance> instances;
    /// The tree over the instances. Link A of a leaf is the negated index of its instance.
    std::vector<s_bvh> nodes;
    s_camera camera;
};

/// The inverse by cofactors; of a singular matrix, the adjugate.
Matrix4 InvertMatrix4(const Matrix4& matrix);

/// The host's side of the scene: a tree for every range of every mesh it was given, and a record of
/// which of them the devices hold.
class TracerScene {
public:
    bool HasMesh(uint64_t meshId) const { return meshCache_.contains(meshId); }
    void AddMesh(uint64_t meshId, const RayTracerMeshDesc& mesh);
    void RemoveMesh(uint64_t meshId) { meshCache_.erase(meshId); }

    /// Nothing while the geometry gathered last has the key of every instance. Otherwise the
    /// geometry of these instances alone, which must replace it on the devices.
    std::optional<TracerGeometry> GatherGeometry(std::span<const RayTracerInstance> instances);

    /// Places the enabled instances of the geometry gathered last. Those of an unknown mesh or an
    /// empty range are left out.
    TracerPlacement Place(const RayTracerSceneDesc& scene) const;

private:
    using MeshRangeBvh = Bvh<s_bvh_triangle>;

    struct MeshCacheEntry {
        std::vector<s_vertex> normals;
        std::vector<MeshRangeBvh> ranges;
    };

    struct SceneMeshEntry {
        BvhBox box;
        uint32_t meshIndex;
    };

    /// The instance's range when it has triangles that the gathered geometry lacks, else null.
    const MeshRangeBvh* FindMissingRange(const RayTracerInstance& instance) const;

    std::unordered_map<uint64_t, MeshCacheEntry> meshCache_;
    std::unordered_map<uint64_t, SceneMeshEntry> sceneMeshes_;
};

}  // namespace voxtrel
