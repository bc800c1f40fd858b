/*
 * Copies, saves, loads and rearranges a scene: an environment, a list of materials and a tree of
 * models. Parents own their children through shared pointers, and children point back with plain
 * ones. A stream is flat: the environment's records, then the materials, then the models, whose
 * depths let `LinkModelsByDepth` rebuild the tree. Materials must come before models because a
 * slot names its material by its index in the list read so far.
 */
#include "foundation/scene/Scene.h"

#include <algorithm>

#include "foundation/files/Files.h"
#include "foundation/files/Folders.h"
#include "foundation/scene/ChannelFields.h"

namespace voxtrel {
namespace {

using ModelList = std::vector<std::shared_ptr<SceneModel>>;

constexpr uint32_t kModelStartTag = 100;

/// Trees are walked recursively, so a stream must not nest them without end.
constexpr size_t kDeepestNesting = 256;

// Switched on from the start; fields not named here keep the defaults of `TextureChannel`.
TextureChannel EnvironmentChannel(std::string path) {
    return {.id = ChannelId::Environment, .path = std::move(path), .enabled = true};
}

// A folder F holding A and B gives F, A, B with parents first and A, B, F with children first.
void Collect(const ModelList& models, TreeOrder order, std::vector<SceneModel*>& list) {
    for (const auto& model : models) {
        if (order == TreeOrder::ParentsFirst) list.push_back(model.get());
        Collect(model->children, order, list);
        if (order == TreeOrder::ChildrenFirst) list.push_back(model.get());
    }
}

}  // namespace

Scene::Scene() : environment(EnvironmentChannel(kDefaultEnvironmentPath)) {}

// The environment stays, so when `Load` calls this, channel fields that the stream lacks keep
// their earlier values.
void Scene::Clear() {
    models.clear();
    materials.clear();
}

// The copy is built aside and moved in at the end, so `other` is read in full before this scene
// changes.
void Scene::AssignCopy(const Scene& other) {
    Scene copy;
    copy.environment = other.environment;
    for (const auto& material : other.materials) {
        copy.materials.push_back(std::make_shared<SceneMaterial>(*material));
    }
    for (const auto& model : other.models) {
        copy.models.push_back(std::make_shared<SceneModel>(*model));
    }

    // The copied models still refer to the materials of `other`. Both lists have the same order,
    // so a slot that used `other.materials[2]` gets `copy.materials[2]`. A material missing from
    // the list becomes null, so that the scenes do not share it.
    const auto remap = [&](std::shared_ptr<SceneMaterial>& material) {
        const int32_t index = other.IndexOfMaterial(material.get());
        material = index >= 0 ? copy.materials[index] : nullptr;
    };
    for (SceneModel* model : copy.CollectModels()) {
        for (MaterialSlot& slot : model->materialSlots) remap(slot.material);
        std::ranges::for_each(model->bevelMaterials, remap);
    }
    *this = std::move(copy);
}

std::vector<uint8_t> Scene::Save() const {
    ChunkWriter writer(kSceneChunks);
    FieldWriter field(writer);
    ChannelFields(environment, kEnvironmentFirstTag, ChannelTags::All, field);
    for (const auto& material : materials) {
        // Only the tag matters to `Load`; the zero byte is a filler payload.
        writer.Write(SceneMaterial::kStartTag, uint8_t{0});
        material->WriteTags(writer, this, /*withName=*/true);
    }
    // `LinkModelsByDepth` can restore the tree only if each folder comes before what it holds.
    for (const SceneModel* model : CollectModels()) {
        writer.Write(kModelStartTag, uint8_t{0});
        model->WriteTags(writer, *this);
    }
    return writer.Take();
}

void Scene::Load(ByteView stream) {
    Clear();
    ModelList loaded;
    ChunkReader reader(stream, kSceneChunks);
    while (const ChunkRecord record = reader.ReadRecord()) {
        // Tried first, so the channel's tags, 50 to 59 and 61 to 63, never reach a model or a
        // material.
        if (ReadChannelTag(environment, kEnvironmentFirstTag, record)) continue;
        SceneModel* model = loaded.empty() ? nullptr : loaded.back().get();

        if (record.tag == kModelStartTag) {
            loaded.push_back(std::make_shared<SceneModel>(SourceType::LibraryFile));
        } else if (record.tag == SceneMaterial::kStartTag) {
            materials.push_back(SceneMaterial::MakeForReading());
        } else if (model && record.tag == SceneModel::kMaterialSlotTag) {
            // Handled here because resolving the index takes the scene's material list.
            ReadMaterialSlot(*model, record);
        } else if (!(model && model->ReadTag(record, reader.GetVersion())) && !materials.empty()) {
            // The latest model has the first claim on a record, and what it refuses goes to the
            // latest material. Before any model has started, records go straight to the material.
            materials.back()->ReadTag(record);
        }
    }
    // Linking waits until the end because a model's depth arrives in records after its start tag.
    models = LinkModelsByDepth(loaded);
}

// A slot without a material is stored as an index past the list (the material count, or -1 in
// older files). It keeps its place, so that the slots after it keep their materials and flags.
void Scene::ReadMaterialSlot(SceneModel& model, const ChunkRecord& record) const {
    // A stored -1 reads as 4294967295, which fails the same range test as an index equal to the
    // material count. An unreadable record adds no slot.
    if (uint32_t index; record.Read(index)) {
        model.materialSlots.push_back(
            {.material = index < materials.size() ? materials[index] : nullptr});
    }
}

// A null folder means the whole scene. The folder itself is not listed, and the pointers do not
// keep the models alive.
std::vector<SceneModel*> Scene::CollectModels(const SceneModel* folder, TreeOrder order) const {
    std::vector<SceneModel*> list;
    Collect(folder ? folder->children : models, order, list);
    return list;
}

// Also moves a model that is already in the tree. `parent` must be neither the model nor anything
// inside it.
void Scene::AttachModel(SceneModel* parent, std::shared_ptr<SceneModel> model, KeepPlace keep,
                        int index) {
    // Taken before the parent changes, since the old place in the world is what
    // `KeepPlace::InWorld` preserves.
    const Matrix4 world = model->GetWorldMatrix();
    // `model` is held by value, so erasing the list's reference cannot destroy it. A model not yet
    // listed erases nothing.
    std::erase(model->parent ? model->parent->children : models, model);

    model->changed = true;
    model->parent = parent;
    model->depth = parent ? parent->depth + 1 : 0;
    model->UpdateChildDepths();
    if (keep == KeepPlace::InWorld) {
        // World is local times the parent's world, so the parent's inverse on the right gives the
        // new local matrix.
        model->SetLocalMatrix(parent ? world * parent->GetWorldMatrix().Inverse() : world);
    }

    ModelList& siblings = parent ? parent->children : models;
    // `index` counts after the removal: moving A to 1 in A, B, C gives B, A, C. A negative or too
    // large index appends.
    const bool isInside = index >= 0 && index < std::ssize(siblings);
    siblings.insert(isInside ? siblings.begin() + index : siblings.end(), std::move(model));
}

// Updates `materialPlaces_` although const, so simultaneous calls on one scene need a lock.
int32_t Scene::IndexOfMaterial(const SceneMaterial* material) const {
    // The list is open to change, so a remembered place counts only while it still holds the
    // material.
    const auto isAt = [&](const auto& known) {
        return known != materialPlaces_.end() && size_t(known->second) < materials.size() &&
               materials[known->second].get() == material;
    };
    if (!material) return -1;
    if (const auto known = materialPlaces_.find(material); isAt(known)) return known->second;

    // From the back, so that a material listed twice is found first where a search finds it.
    materialPlaces_.clear();
    // Lower places overwrite higher ones: a material at 1 and 4 ends up with 1.
    for (size_t i = materials.size(); i-- > 0;) {
        materialPlaces_[materials[i].get()] = static_cast<int32_t>(i);
    }
    const auto known = materialPlaces_.find(material);
    return isAt(known) ? known->second : -1;
}

TextureChannel Scene::GetThumbnailEnvironment() const {
    // The file is looked for under the user folder, but the channel is given the relative path.
    // Only the path can come from the scene's environment, so its other settings do not affect
    // thumbnails.
    const bool isInstalled = FileExists(GetProductUserFolder() + kThumbnailEnvironmentPath);
    return EnvironmentChannel(isInstalled ? kThumbnailEnvironmentPath : environment.path);
}

ModelList LinkModelsByDepth(std::span<const std::shared_ptr<SceneModel>> models) {
    ModelList topLevel;
    std::vector<SceneModel*> openFolders;  // The folder at each depth.
    for (const auto& model : models) {
        // Skipped before the open folders are touched, so a dropped model does not affect where
        // the next one goes.
        if (model->depth < 0 || (model->depth > 0 && openFolders.empty())) continue;

        // A model that claims to be deeper than the innermost folder allows goes into that folder.
        openFolders.resize(std::min<size_t>(model->depth, openFolders.size()));
        // With one folder open, a model claiming depth 3 is stored at depth 1, inside that folder.
        model->depth = static_cast<int32_t>(openFolders.size());
        model->parent = openFolders.empty() ? nullptr : openFolders.back();
        (model->parent ? model->parent->children : topLevel).push_back(model);

        // At depth 256 a folder is kept but not opened, so items claiming depth 257 become its
        // siblings.
        if (model->IsGroupFolder() && openFolders.size() < kDeepestNesting) {
            openFolders.push_back(model.get());
        }
    }
    return topLevel;
}

}  // namespace voxtrel
