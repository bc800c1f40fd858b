/*
 * Brings imported geometry into its finished form. FinishImport runs the steps in order: Normalize
 * centres and scales vertices, rig and animation, then each mesh is measured on the new positions
 * and its groups are merged, and tangents come last.
 */
#include "geometry/ModelData.h"

#include <algorithm>
#include <unordered_map>

namespace voxtrel {
namespace {

/// Stored records and their readers know an empty mesh by this inverted box.
constexpr float kEmptyBound = 1000000;

void ScaleAnimation(ModelAnimationLayer& layer, float scale) {
    layer.defaultPosition *= scale;
    for (ModelKeyframe& key : layer.keyframes) {
        key.value.position *= scale;
        // The position's tangents hold two lengths and two times.
        for (KeyTangent& tangent : key.value.curves[KeyframeValue::kPosition].tangents) {
            tangent.inValue *= scale;
            tangent.outValue *= scale;
        }
    }
}

// Rest translations are re-centred like the vertices; pose positions are only scaled.
void ScaleRig(ModelData& model, Float3 centre, float scale) {
    for (ModelNode& node : model.nodes) {
        for (auto& [name, poses] : node.poses) {
            for (PoseKey& pose : poses) pose.position *= scale;
        }
    }
    for (auto& [name, node] : model.nodeMap) {
        node.rest.SetTranslation((node.rest.GetTranslation() - centre) * scale);
    }
}

}  // namespace

void ModelMesh::ComputeBounds(std::span<const ModelVertex> vertices) {
    boundsMin = Float3(groups.empty() ? 0 : kEmptyBound);
    boundsMax = Float3(groups.empty() ? 0 : -kEmptyBound);
    bool first = true;
    for (const ModelMaterialGroup& group : groups) {
        for (const Triangle& triangle : group.triangles) {
            for (int32_t index : triangle) {
                const Float3& position = vertices[index].position;
                // With Min and Max alone, a mesh wholly beyond 1000000 would keep the start value
                // as its lower bound.
                boundsMin = first ? position : Min(boundsMin, position);
                boundsMax = first ? position : Max(boundsMax, position);
                first = false;
            }
        }
    }
    centre = (boundsMin + boundsMax) * 0.5f;
}

void ModelMesh::MergeGroups() {
    std::vector<ModelMaterialGroup> merged;
    std::unordered_map<int32_t, size_t> groupOfMaterial;
    for (ModelMaterialGroup& group : groups) {
        // The index stored for a new material is the slot that the push_back below fills. Later
        // groups add only their triangles, so the first one's `keepUVs` stands.
        const auto [entry, isNew] = groupOfMaterial.try_emplace(group.material, merged.size());
        if (isNew) {
            merged.push_back(std::move(group));
        } else {
            TriangleList& triangles = merged[entry->second].triangles;
            triangles.insert(triangles.end(), group.triangles.begin(), group.triangles.end());
        }
    }
    groups = std::move(merged);
}

void ModelData::Normalize() {
    if (vertices.empty()) return;

    boundsMin = boundsMax = vertices.front().position;
    for (const ModelVertex& vertex : vertices) {
        boundsMin = Min(boundsMin, vertex.position);
        boundsMax = Max(boundsMax, vertex.position);
    }
    centre = (boundsMin + boundsMax) * 0.5f;
    // If x is the longest axis and runs from 2 to 6, the centre is 4 and the scale 0.5, so
    // vertices run from -1 to 1, while the stored bounds become 1 to 3 and the centre 2.
    const Float3 half = boundsMax - centre;
    halfExtent = std::max({half.x, half.y, half.z});
    // A model that is a single point keeps its size instead of dividing by zero.
    if (halfExtent == 0) halfExtent = 1;
    const float scale = 1 / halfExtent;

    for (ModelVertex& vertex : vertices) vertex.position = (vertex.position - centre) * scale;
    // Needs the centre in source units, which is scaled only at the end.
    ScaleRig(*this, centre, scale);
    for (ModelMesh& mesh : meshes) {
        mesh.centre *= scale;
        mesh.boundsMin *= scale;
        mesh.boundsMax *= scale;
        if (!hasAnimation) continue;
        for (ModelAnimationLayer& layer : mesh.animationLayers) ScaleAnimation(layer, scale);
    }
    centre *= scale;
    boundsMin *= scale;
    boundsMax *= scale;
}

void ModelData::FinishImport() {
    if (vertices.empty()) {
        *this = {};
        return;
    }
    Normalize();
    for (ModelMesh& mesh : meshes) {
        // Replaces the bounds that Normalize has just scaled by ones measured on the centred
        // vertices.
        mesh.ComputeBounds(vertices);
        mesh.MergeGroups();
    }
    ComputeTangents();
}

}  // namespace voxtrel
