/*
 * Creates models from files, presets and shapes, places them in the scene's tree, and removes or
 * replaces items and materials. A new model takes two steps: `CreateModel` builds it outside the
 * tree, and `PlaceModel` attaches it or swaps it for the selected item. Removal hands the item
 * back to the caller, so that it stays alive. The models form a tree of shared pointers with plain
 * parent pointers, and the lookups here depend on both agreeing.
 */
#include "editor/editing/SceneEdits.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/files/Paths.h"
#include "foundation/files/ReferencedFiles.h"
#include "foundation/presets/ModelPreset.h"
#include "geometry/primitives/ParametricModel.h"
#include "models/LibraryPaths.h"
#include "models/ModelSequence.h"

namespace voxtrel {
namespace {

using ModelList = std::vector<std::shared_ptr<SceneModel>>;

/// OBJ files face the other way.
constexpr float kObjHeadingDegrees = 180;

// The result refers to the live list, so it reflects later attachments and removals.
const ModelList& SiblingsOf(const Scene& scene, const SceneModel& item) {
    return item.parent ? item.parent->children : scene.models;
}

// Gives the list's size when the item is not in it, which `IsInScene` relies on.
size_t IndexOf(const ModelList& list, const SceneModel& item) {
    return std::ranges::find(list, &item, &std::shared_ptr<SceneModel>::get) - list.begin();
}

std::shared_ptr<SceneModel> CreateFromSource(const NewModel& request,
                                             const std::string& extension) {
    auto model = std::make_shared<SceneModel>(request.sourceType);
    model->path = request.path;
    model->name = GetPathStem(request.path);
    model->extrusion.realWorldScale = true;
    // Only these two formats take the import options; a model from another source keeps its
    // defaults for them.
    if (extension == ".obj" || extension == ".c4d") {
        model->importOptions = request.options;
        model->normals = request.options.autoNormals ? NormalsMode::Auto : NormalsMode::FromModel;
        model->invertNormals = request.options.invertNormals;
        model->alignment = request.options.alignment;
    }
    if (extension == ".obj") model->orientation.y = kObjHeadingDegrees;
    return model;
}

/// A material that several models of a preset use is stored after each of them under one id, and
/// the slots took the first: the scene takes that one alone. Materials that were in no scene
/// share the id -1 and are all different.
void AddPresetMaterials(Scene& scene, const ModelPreset& preset) {
    std::unordered_set<int32_t> ids;
    for (const auto& material : preset.materials) {
        // The sign is tested first, so that -1 never enters the set, where it would block every
        // later material with that id. Materials with the ids 4, 4, -1 and -1 add three to the
        // scene.
        if (material->sceneIndex < 0 || ids.insert(material->sceneIndex).second) {
            scene.materials.push_back(material);
        }
    }
}

std::shared_ptr<SceneModel> CreateFromPreset(const NewModel& request, Scene& scene,
                                             LibraryPaths& library) {
    const std::optional<ModelPreset> preset =
        LoadModelPreset(library.GetAbsolutePath(request.path));
    // Returns before anything has been added to the scene.
    if (!preset || !preset->root) return nullptr;

    AddPresetMaterials(scene, *preset);
    std::vector<SceneModel*> models;
    preset->root->CollectSubtree(models);
    // One record is shared by all models of the preset while their files are relinked.
    ReferencedFiles referenced(request.path);
    for (SceneModel* model : models) library.RelinkModelFiles(*model, &referenced);
    return preset->root;
}

std::shared_ptr<SceneModel> ReplaceItem(Scene& scene, SceneModel& old,
                                        std::shared_ptr<SceneModel> model) {
    SceneModel* parent = old.parent;
    // Parent and index are taken before the removal, as both describe a place that the old item
    // then no longer has.
    const int index = GetIndexInParent(scene, old);
    std::shared_ptr<SceneModel> removed = RemoveItem(scene, old);
    // The new model inherits these two settings from the one it replaces.
    model->renderGroups = removed->renderGroups;
    model->emitterRole = removed->emitterRole;
    scene.AttachModel(parent, std::move(model), KeepPlace::InParent, index);
    return removed;
}

/// Null for the top level.
SceneModel* FindOrMakeFolder(Scene& scene, SceneModel* start, const SelectionSet& selection) {
    // The search starts at the given item, else at the single selected one, else at the
    // selection's root. It then climbs to the nearest group folder, and the starting item itself
    // counts.
    if (!start) start = selection.GetSingleItem();
    if (!start) start = selection.GetRoot();
    for (SceneModel* item = start; item; item = item->parent) {
        if (item->IsGroupFolder()) return item;
    }
    // With no folder on the way up, the model goes to the top level if the scene has models and
    // something is selected. In an empty scene, or with nothing selected, a new folder is made for
    // it.
    if (!scene.models.empty() && !selection.IsEmpty()) return nullptr;

    const std::shared_ptr<SceneModel> folder = MakeGroupFolder();
    scene.AttachModel(nullptr, folder);
    return folder.get();
}

}  // namespace

// Null when a preset cannot be loaded. The model still has to be placed, but the materials of a
// preset have joined the scene by the time this returns.
std::shared_ptr<SceneModel> CreateModel(const NewModel& request, Scene& scene,
                                        LibraryPaths& library) {
    const std::string extension = GetExtensionLower(request.path);
    std::shared_ptr<SceneModel> model = extension == kModelPresetExtension
                                            ? CreateFromPreset(request, scene, library)
                                            : CreateFromSource(request, extension);
    if (!model) return nullptr;
    if (request.sourceType == SourceType::Sequence) {
        model->frameCount = CountSequenceFrames(*model, library);
        // The frame range of a sequence ends at its count: 24 frames give an end frame of 24.
        model->endFrame = float(model->frameCount);
    } else if (request.sourceType == SourceType::Parametric) {
        model->parametric.kind = FindParametricShapeKind(request.path);
    }
    return model;
}

// Returns the item that was replaced, or null when the model was added beside the others.
std::shared_ptr<SceneModel> PlaceModel(Scene& scene, std::shared_ptr<SceneModel> model,
                                       const NewModel& request, const SelectionSet& selection,
                                       bool addToGroup) {
    if (request.replaceSelected && selection.GetSingleItem()) {
        return ReplaceItem(scene, *selection.GetSingleItem(), std::move(model));
    }
    // `topLevel` outweighs both a given parent and the wish for a group.
    const bool wantsFolder = !request.topLevel && (addToGroup || request.parent);
    SceneModel* folder = wantsFolder ? FindOrMakeFolder(scene, request.parent, selection) : nullptr;
    scene.AttachModel(folder, std::move(model));
    // Opens the whole chain above the new model; a null folder, for the top level, does nothing.
    ExpandWithAncestors(folder);
    return nullptr;
}

std::shared_ptr<SceneModel> MakeGroupFolder() {
    auto folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
    folder->name = "Group Folder";
    return folder;
}

int GetIndexInParent(const Scene& scene, const SceneModel& item) {
    return int(IndexOf(SiblingsOf(scene, item), item));
}

std::shared_ptr<SceneModel> RemoveItem(Scene& scene, SceneModel& item) {
    // Ownership is taken first, since the parent's or the scene's list may hold the last other
    // reference.
    std::shared_ptr<SceneModel> removed = item.Retain();
    if (item.parent) item.parent->DetachChild(item, scene, -1);
    // Finds nothing to erase when the item was a child, as this list holds the top level alone.
    std::erase(scene.models, removed);
    return removed;
}

// Gives the sibling before the item, or the one after it when the item is first: index 3 gives 2,
// and 0 gives 1. An only child gives its parent, which is null at the top level. It has to be
// asked while the item is still in its list.
SceneModel* FindNeighbour(const Scene& scene, const SceneModel& item) {
    const ModelList& siblings = SiblingsOf(scene, item);
    if (siblings.size() < 2) return item.parent;
    const size_t index = IndexOf(siblings, item);
    return siblings[index == 0 ? 1 : index - 1].get();
}

bool ConcernsSelection(const SceneModel& item, const SelectionSet& selection) {
    return std::ranges::any_of(selection.GetModelSelection(), [&](const SceneEntry& entry) {
        return IsInSubtree(entry.item, &item);
    });
}

// Looks for the item's topmost ancestor in the scene's list. A null item is allowed, but any other
// must still exist, as its parents are followed.
bool IsInScene(const Scene& scene, SceneModel* item) {
    return item && IndexOf(scene.models, *GetTopAncestor(item)) < scene.models.size();
}

void ExpandWithAncestors(SceneModel* folder) {
    for (; folder; folder = folder->parent) folder->expanded = true;
}

void RemoveMaterialFromScene(Scene& scene, const SceneMaterial* material) {
    const auto clear = [&](std::shared_ptr<SceneMaterial>& held) {
        if (held.get() == material) held.reset();
    };
    for (SceneModel* model : scene.CollectModels()) {
        for (MaterialSlot& slot : model->materialSlots) clear(slot.material);
        // Remembered bevel materials are cleared too, or `SyncModel` could put the removed one
        // back into an empty slot.
        std::ranges::for_each(model->bevelMaterials, clear);
    }
    std::erase_if(scene.materials, [&](const auto& listed) { return listed.get() == material; });
}

// Carries over the values that both shader types have, and leaves `shaderType` itself alone.
void ConvertShaderType(MaterialSettings& material, bool toPhysical) {
    const auto carry = [toPhysical](auto& standard, auto& physical) {
        // Both sides end up with the value of the side being left: towards physical, the standard
        // value is written to both.
        standard = physical = toPhysical ? standard : physical;
    };
    carry(material.diffuseColor, material.physical.diffuseColor);
    carry(material.reflection.tint, material.physical.reflectivityColor);
    carry(material.refraction.tint, material.physical.refractionColor);
    carry(material.refractionIndex, material.physical.refractionIndex);
}

std::vector<std::shared_ptr<SceneMaterial>> FindUnusedMaterials(const Scene& scene) {
    std::unordered_set<const SceneMaterial*> used;
    for (const SceneModel* model : scene.CollectModels()) {
        // An empty slot adds null to the set, which matches no material.
        for (const MaterialSlot& slot : model->materialSlots) used.insert(slot.material.get());
    }
    // A copy is thinned out, so the scene keeps its list, and the result shares ownership of the
    // materials.
    std::vector<std::shared_ptr<SceneMaterial>> unused = scene.materials;
    std::erase_if(unused, [&](const auto& material) { return used.contains(material.get()); });
    return unused;
}

}  // namespace voxtrel
