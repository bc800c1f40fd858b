/*
 * Brings a scene item into agreement with what was loaded for it, and words the notices for a
 * model that shows nothing or cannot be read. Mesh records are updated on every sync, while
 * material slots are filled only when their number differs from that of the loaded materials.
 * Animation is synced by a call of its own. The sync functions report what changed, so that a
 * caller can tell a real change from a repeat.
 */
#include "editor/editing/ModelSync.h"

#include <algorithm>
#include <string>

#include "editor/editing/ImportedMaterial.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "models/GpuModelInfo.h"

namespace voxtrel {
namespace {

/// Returns whether the value changed.
template <class T>
bool Update(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

bool SyncMesh(SceneMesh& mesh, const GpuMesh& loaded, const std::string& fallbackName) {
    std::vector<int32_t> materialIndexes;
    for (const GpuMeshGroup& group : loaded.groups) materialIndexes.push_back(group.material);
    bool changed = Update(mesh.materialIndexes, std::move(materialIndexes));

    mesh.modelMeshName = loaded.name.empty() ? fallbackName : loaded.name;
    // A name given by the user survives a reload, while any other follows the file.
    // `modelMeshName` is set either way and does not count as a change by itself.
    if (mesh.name.empty() || !mesh.userNamed) changed |= Update(mesh.name, mesh.modelMeshName);
    return changed;
}

// Records are matched by index: those within the new count are kept and updated, those beyond it
// are dropped, and added meshes start enabled.
bool SyncMeshes(SceneModel& model, const GpuModelInfo& loaded) {
    const size_t count = loaded.meshes.size();
    // Compared before the resizes, which make the lengths equal.
    bool changed = model.meshes.size() != count || model.meshEnabled.size() != count;
    model.meshes.resize(count);
    model.meshEnabled.resize(count, true);
    for (size_t i = 0; i < count; ++i) {
        // Places added by the resize hold null until they get a record here.
        if (!model.meshes[i]) model.meshes[i] = std::make_unique<SceneMesh>(&model);
        // The name passed last is for a mesh without one: the third mesh of a model called Car
        // falls back to Car_2.
        changed |=
            SyncMesh(*model.meshes[i], loaded.meshes[i], model.name + "_" + std::to_string(i));
    }
    return changed;
}

// The scene's list and whoever receives the result share ownership of the material.
std::shared_ptr<SceneMaterial> AddMaterial(Scene& scene, const std::string& name) {
    auto material = std::make_shared<SceneMaterial>();
    material->name = name;
    scene.materials.push_back(material);
    return material;
}

// The order of the cases matters. A model file imported without its materials gets a new one even
// in a slot that is filled; after that test, a filled slot is left as it is, and only empty ones
// go on to the cases below.
void FillSlot(SceneModel& model, size_t slot, const ModelMaterial& declared, Scene& scene,
              const LibraryPaths& library, FolderListings& folders) {
    std::shared_ptr<SceneMaterial>& material = model.materialSlots[slot].material;
    const ImportOptions& options = model.importOptions;
    if (model.IsModelFile() && !options.loadMaterials) {
        material = AddMaterial(scene, declared.name);
        material->shaderType = options.shaderType;
    } else if (material) {
        return;
    } else if (model.IsExtrusion() && slot < model.bevelMaterials.size()) {
        // A bevel that is switched off and on again gets its material back.
        std::shared_ptr<SceneMaterial>& remembered = model.bevelMaterials[slot];
        // `remembered` refers into `bevelMaterials`, so a material made here is found again the
        // next time the slot is empty.
        if (!remembered) remembered = AddMaterial(scene, declared.name);
        material = remembered;
    } else {
        material = AddMaterial(scene, declared.name);
        // A generated shape gets a plain new material with the declared name, and nothing else of
        // the declaration.
        const bool isGenerated = model.IsExtrusion() || model.sourceType == SourceType::Parametric;
        if (options.loadMaterials && !isGenerated) {
            FillImportedMaterial(*material, declared, model, library, folders);
        }
    }
}

}  // namespace

SyncChanges SyncModel(SceneModel& model, const GpuModelInfo& loaded,
                      const OutlineShape& loadedOutline, Scene& scene,
                      const LibraryPaths& library) {
    // `SyncAnimation` does not touch this flag while the option is off, so it is cleared here.
    if (model.IsModelFile() && !model.importOptions.loadAnimation) model.hasAnimation = false;

    // The slot counts are compared before the resize below makes them equal.
    const SyncChanges changes{.meshes = SyncMeshes(model, loaded),
                              .slots = model.materialSlots.size() != loaded.materials.size()};
    if (changes.slots) {
        if (model.sourceType == SourceType::FileExtrusion) model.outline = loadedOutline;
        model.materialSlots.resize(loaded.materials.size());
        FolderListings folders;
        for (size_t slot = 0; slot < loaded.materials.size(); ++slot) {
            FillSlot(model, slot, loaded.materials[slot], scene, library, folders);
        }
    }
    // Added to the flag, so that a change noted earlier is not lost when this sync finds none.
    model.changed |= changes.meshes || changes.slots;
    return changes;
}

bool SyncAnimation(SceneModel& model, const GpuModelInfo& loaded) {
    const bool rigChanged = Update(model.hasNodes, loaded.hasNodes);
    // With the option off, `hasAnimation` is not even compared. When it is unchanged the function
    // returns before the frame range is set, so a reload keeps the range that the item has.
    if (!model.importOptions.loadAnimation || !Update(model.hasAnimation, loaded.hasAnimation)) {
        return rigChanged;
    }
    model.startFrame = loaded.timeInfo.firstFrame;
    model.endFrame = loaded.timeInfo.lastFrame;
    return true;
}

// A build error is reported for an item of any kind and comes before the polygon count, which
// matters for model files alone.
EmptyModelNotice DescribeEmptyModel(const SceneModel& item, const GpuModelInfo& loaded) {
    if (!loaded.buildError.empty()) return {std::string(kTooLargeTitle), loaded.buildError};
    if (!item.IsModelFile() || loaded.triangleCount > 0) return {};
    std::string message =
        GetPathLeaf(item.path) + " holds no polygons, so the model shows nothing.";
    // A document keeps what a generator makes only when it was converted to polygons.
    if (GetExtensionLower(item.path) == ".c4d") {
        message +=
            "\nA generator, such as a rounded cube, is saved without its polygons: "
            "convert it to polygons before saving.";
    }
    return {"Empty Model", std::move(message)};
}

std::string DescribeUnreadableModel(const SceneModel& item, const std::string& readerSaid,
                                    const std::string& path) {
    if (!readerSaid.empty()) return readerSaid;
    // The readers leave a file that cannot be read at all to whoever asked for it.
    const std::string reason = DescribeUnreadableFile(path);
    return "No model can be read from " + GetPathLeaf(item.path) +
           (reason.empty() ? "." : ": " + reason + ".");
}

}  // namespace voxtrel
