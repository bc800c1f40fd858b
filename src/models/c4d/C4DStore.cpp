/*
 * Adds materials, meshes and triangles to the model and charges names, paths, groups and animation
 * to a budget based on the file's size. Mesh calls act on the last mesh, so AddMesh comes first,
 * and SetGroupCount before a group is used.
 */
#include "models/c4d/C4DStore.h"

#include "models/FileModel.h"

namespace voxtrel {
namespace {

// Generous, because each mesh gets its own copy of the keys of all its ancestors.
constexpr int64_t kModelBytesPerFileByte = 256;

}  // namespace

C4DStore::C4DStore(ModelData& model, int64_t fileBytes)
    : model_(model), budget_(fileBytes, kModelBytesPerFileByte) {}

void C4DStore::Spend(size_t bytes) {
    if (!budget_.Spend(static_cast<int64_t>(bytes))) throw OverBudget();
}

int32_t C4DStore::FindOrAddMaterial(const std::string& name) {
    Spend(name.size());
    // The new index is the size before the append, so the map and the list must grow together.
    const auto [entry, isNew] =
        materialIndices_.try_emplace(name, static_cast<int32_t>(model_.materials.size()));
    if (isNew) model_.materials.emplace_back().name = name;
    return entry->second;
}

int32_t C4DStore::AddMaterial(ModelMaterial material) {
    const int32_t index = FindOrAddMaterial(material.name);
    ModelMaterial& stored = model_.materials[index];
    for (int channel = 0; channel < ModelMaterial::kChannelCount; ++channel) {
        std::string& path = material.channels[channel].path;
        Spend(path.size());
        // Must precede the move below, which overwrites the old paths.
        if (!IsTextureFileName(path)) path = stored.channels[channel].path;
    }
    stored = std::move(material);
    return index;
}

void C4DStore::AddAnimation(std::span<const C4DNodeRecord* const> chain) {
    model_.hasAnimation = true;
    for (const C4DNodeRecord* record : chain) {
        // Charged before the copy: three records of 10 keys cost three layers and 30 keyframes.
        Spend(sizeof(ModelAnimationLayer) + record->keys.size() * sizeof(ModelKeyframe));
        model_.meshes.back().animationLayers.push_back(record->ToAnimationLayer());
    }
}

void C4DStore::SetGroupCount(size_t count) {
    Spend(count * sizeof(ModelMaterialGroup));
    model_.meshes.back().groups.resize(count, {ModelMaterialGroup::kDefaultMaterial, {}});
}

void C4DStore::AssignMaterial(const std::string& name, size_t group) {
    model_.meshes.back().groups[group].material = FindOrAddMaterial(name);
}

void C4DStore::AddTriangle(size_t group, const ModelVertex& a, const ModelVertex& b,
                           const ModelVertex& c) {
    // Taken before the insertion: with 6 vertices stored, the triangle gets 6, 7 and 8.
    const auto first = static_cast<int32_t>(model_.vertices.size());
    model_.vertices.insert(model_.vertices.end(), {a, b, c});
    model_.meshes.back().groups[group].triangles.push_back({first, first + 1, first + 2});
}

}  // namespace voxtrel
