/*
 * Builds a tree for each mesh range, joins the ranges a scene uses into flat lists, and places
 * instances over them. AddMesh fills meshCache_; GatherGeometry copies from it and notes in
 * sceneMeshes_, by scene key, where each range went. Place looks up that note and not the cache,
 * so it must follow the gathering whose lists are in use. Gathering is skipped while no range is
 * missing, whereas placing builds its tree anew.
 */
#include "render/raytracer/scene/TracerScene.h"

#include <algorithm>

namespace voxtrel {
namespace {

// Keeps rounding in the transform from clipping geometry that touches its box.
constexpr float kInstanceBoxMargin = 0.1f;

std::vector<BvhPrimitive> GatherTriangles(const RayTracerMeshDesc& mesh,
                                          std::span<const RayTracerVertex> vertices,
                                          RayTracerMeshRange range) {
    // Without indices the range is ignored and the mesh taken whole. Vertices left over are
    // dropped: 7 of them give 2 triangles.
    if (mesh.nonIndexed) range = {0, mesh.vertexCount / 3};
    const auto vertexAt = [&](size_t corner) {
        return mesh.nonIndexed ? static_cast<uint32_t>(corner) : mesh.indices[corner];
    };

    std::vector<BvhPrimitive> primitives;
    primitives.reserve(range.triangleCount);
    for (size_t i = 0; i < range.triangleCount; ++i) {
        const size_t corner = 3 * (range.firstTriangle + i);
        const uint32_t a = vertexAt(corner), b = vertexAt(corner + 1), c = vertexAt(corner + 2);
        // A triangle that names a vertex past the end is left out, so the tree may hold fewer than
        // triangleCount, or none.
        if (std::max({a, b, c}) >= vertices.size()) continue;
        primitives.push_back(MakeTrianglePrimitive(vertices, a, b, c));
    }
    return primitives;
}

/// Returns where the new items start.
template <class Item>
uint32_t Append(std::vector<Item>& list, const std::vector<Item>& items) {
    const auto offset = static_cast<uint32_t>(list.size());
    list.insert(list.end(), items.begin(), items.end());
    return offset;
}

InstancePrimitive MakeInstancePrimitive(const BvhBox& meshBox, const Matrix4& transform,
                                        size_t index) {
    InstancePrimitive primitive{.item = static_cast<uint32_t>(index)};
    BvhBox& box = primitive.box;
    for (float x : {meshBox.min[0], meshBox.max[0]}) {
        for (float y : {meshBox.min[1], meshBox.max[1]}) {
            for (float z : {meshBox.min[2], meshBox.max[2]}) {
                const KXMath::Point3<float> corner = transform.TransformPoint({x, y, z});
                box.Grow(KernelFloat4{corner.x, corner.y, corner.z, 0});
            }
        }
    }
    // The margin is added after the transform, so the instance's scale doesn't change it. A box
    // that comes out flat at z = 5 then spans 4.9 to 5.1, and its centroid stays at 5.
    for (int axis = 0; axis < 3; ++axis) {
        box.min[axis] -= kInstanceBoxMargin;
        box.max[axis] += kInstanceBoxMargin;
        primitive.centroid[axis] = (box.min[axis] + box.max[axis]) * 0.5f;
    }
    return primitive;
}

/// The leaves name their instances directly, which spares the kernels a list.
std::vector<s_bvh> BuildSceneNodes(std::span<const InstancePrimitive> primitives) {
    Bvh<uint32_t> tree = BuildInstanceBvh(primitives);
    for (s_bvh& node : tree.nodes) {
        // A leaf's negated link is a position in items, which the tree orders its own way: with
        // linkA at -2 and items[2] at 5, it becomes -5. Instance 0 gives 0, which IsLeaf still
        // accepts. The count in linkB can stay, as a leaf holds one instance.
        if (node.IsLeaf()) node.linkA = -static_cast<int32_t>(tree.items[-node.linkA]);
    }
    return std::move(tree.nodes);
}

s_camera MakeCamera(const RayTracerSceneDesc& scene) {
    const auto invert = [](const float* entries) {
        Matrix4 matrix;
        std::copy_n(entries, matrix.m.size(), matrix.m.begin());
        return InvertMatrix4(matrix);
    };
    const Matrix4 cameraToWorld = invert(scene.viewMatrix);
    // The inverse view carries the camera's origin to its place in the world, so its translation,
    // entries 12 to 14, is the eye.
    return {.position = {cameraToWorld[12], cameraToWorld[13], cameraToWorld[14], 0},
            .invProjectionMatrix = invert(scene.projectionMatrix),
            .invViewMatrix = cameraToWorld};
}

}  // namespace

Matrix4 InvertMatrix4(const Matrix4& matrix) {
    Matrix4 inverse;
    // The adjugate needs no division, so a transform that flattens an axis to zero doesn't divide
    // by its zero determinant.
    return Matrix4::Invert(matrix, inverse) ? inverse : matrix.Adjugate();
}

void TracerScene::AddMesh(uint64_t meshId, const RayTracerMeshDesc& mesh) {
    const std::span vertices(static_cast<const RayTracerVertex*>(mesh.vertices), mesh.vertexCount);

    MeshCacheEntry entry;
    entry.normals.reserve(vertices.size());
    for (const RayTracerVertex& vertex : vertices) {
        const auto [x, y, z] = vertex.normal;
        entry.normals.push_back({x, y, z, 0});
    }
    for (RayTracerMeshRange range : mesh.ranges) {
        // An empty range keeps its place, with no nodes, so that rangeIndex still matches.
        entry.ranges.push_back(BuildMeshBvh(GatherTriangles(mesh, vertices, range)));
    }
    meshCache_[meshId] = std::move(entry);
}

const TracerScene::MeshRangeBvh* TracerScene::FindMissingRange(
    const RayTracerInstance& instance) const {
    if (sceneMeshes_.contains(instance.sceneKey)) return nullptr;
    const auto mesh = meshCache_.find(instance.meshId);
    if (mesh == meshCache_.end() || instance.rangeIndex >= mesh->second.ranges.size()) {
        return nullptr;
    }
    const MeshRangeBvh& range = mesh->second.ranges[instance.rangeIndex];
    return range.nodes.empty() ? nullptr : &range;
}

std::optional<TracerGeometry> TracerScene::GatherGeometry(
    std::span<const RayTracerInstance> instances) {
    const auto isMissing = [this](const auto& instance) { return FindMissingRange(instance); };
    // Unknown meshes and empty ranges don't count as missing, so they can't force a new gathering
    // on every call.
    if (std::ranges::none_of(instances, isMissing)) return std::nullopt;

    // Must precede the loop, because FindMissingRange passes over keys already noted. From here
    // on, instances that share a key add their range once. Disabled instances are gathered too, so
    // enabling one later needs no new geometry.
    sceneMeshes_.clear();
    TracerGeometry geometry;
    std::unordered_map<uint64_t, uint32_t>
        vertexOffsets;  // The ranges of a mesh share its normals.
    for (const RayTracerInstance& instance : instances) {
        const MeshRangeBvh* range = FindMissingRange(instance);
        if (!range) continue;

        const auto [vertexOffset, isNewMesh] = vertexOffsets.try_emplace(instance.meshId);
        if (isNewMesh) {
            vertexOffset->second =
                Append(geometry.vertices, meshCache_.at(instance.meshId).normals);
        }
        sceneMeshes_[instance.sceneKey] = {range->box,
                                           static_cast<uint32_t>(geometry.meshes.size())};
        // Links inside the copied nodes stay relative to their range. If the first range has 7
        // nodes and 12 triangles, the second starts at 7 and 12.
        geometry.meshes.push_back({.bvhOffset = Append(geometry.nodes, range->nodes),
                                   .vertexOffset = vertexOffset->second,
                                   .triangleOffset = Append(geometry.triangles, range->items)});
    }
    return geometry;
}

TracerPlacement TracerScene::Place(const RayTracerSceneDesc& scene) const {
    TracerPlacement placement;
    std::vector<InstancePrimitive> primitives;
    placement.instances.reserve(scene.instances.size());
    primitives.reserve(scene.instances.size());

    for (const RayTracerInstance& instance : scene.instances) {
        const auto found = sceneMeshes_.find(instance.sceneKey);
        if (!instance.enabled || found == sceneMeshes_.end()) continue;
        const SceneMeshEntry& mesh = found->second;

        // Instances are numbered as they are kept, so both lists must grow together: if the second
        // of three is disabled, the third gets index 1.
        primitives.push_back(
            MakeInstancePrimitive(mesh.box, instance.transform, primitives.size()));
        placement.instances.push_back({.matrix = instance.transform,
                                       .invMatrix = InvertMatrix4(instance.transform),
                                       .meshOffset = mesh.meshIndex,
                                       .opacity = instance.opacity,
                                       .castShadows = instance.castsShadows,
                                       .castAO = instance.castsAO,
                                       .visibleToCamera = instance.visibleToCamera});
    }
    if (placement.instances.empty()) return {};

    placement.nodes = BuildSceneNodes(primitives);
    placement.camera = MakeCamera(scene);
    return placement;
}

}  // namespace voxtrel
