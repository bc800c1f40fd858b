/*
 * Duplicates the selected items of a scene. The selection becomes a list with folders and later
 * items first, and each model in it is cloned and attached just behind its source. One `Cloner`
 * serves the whole list, so its copies share the materials it has already cloned. Only group
 * folders get a new name, chosen before the copy is attached. With `groupIntoFolder`, sources at
 * the root first move into a new folder, which joins the scene last.
 */
#include "editor/properties/edits/Duplicate.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "editor/editing/SceneEdits.h"
#include "foundation/text/Text.h"

namespace voxtrel {
namespace {

constexpr std::string_view kCopySuffix = " Copy";

/// From what follows " Copy" in a name; 0 when that is no number.
int32_t ParseCopyNumber(std::string_view rest) {
    // Nothing after the suffix is the first copy, so "" gives 1. " 4" and " +4" give 4, as
    // `from_chars` takes neither leading blanks nor a plus. "cat" gives 0, and so does a number
    // too large for int32_t, which leaves `number` untouched.
    if (rest.empty()) return 1;
    rest = Trim(rest);
    if (rest.starts_with('+')) rest.remove_prefix(1);
    int32_t number = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), number);
    return number;
}

std::vector<std::string> ListNamesNear(const Scene& scene, const SceneModel& folder) {
    std::vector<std::string> names;
    for (const SceneModel* model : scene.CollectModels(folder.parent)) {
        // At the root the collected models may lie at any depth, so only those without a parent
        // count. Under a parent, every collected name does.
        if (folder.parent || !model->parent) names.push_back(model->name);
    }
    return names;
}

std::shared_ptr<SceneModel> MakeFolderFor(const SceneModel& model) {
    std::shared_ptr<SceneModel> folder = MakeGroupFolder();
    folder->expanded = true;
    folder->renderGroups = model.renderGroups;
    folder->emitterRole = model.emitterRole;
    return folder;
}

/// Copies keep their serials, for the sake of undo. Only a new record draws a new one.
void RenewSerials(SceneModel& model) {
    model.serial = SceneModel(model.sourceType).serial;
    for (const auto& mesh : model.meshes) mesh->serial = SceneMesh(&model).serial;
}

/// The copies of one command, which copies a material once however many models use it.
class Cloner {
public:
    Cloner(Scene& scene, bool withMaterials) : scene_(scene), withMaterials_(withMaterials) {}

    SceneModel* InsertCopy(const SceneModel& source) {
        const auto copy = std::make_shared<SceneModel>(source);
        if (copy->IsGroupFolder()) {
            copy->name = MakeCopyName(source.name, ListNamesNear(scene_, source));
            copy->expanded = true;
        }
        std::vector<SceneModel*> items;
        copy->CollectSubtree(items);
        for (SceneModel* item : items) {
            RenewSerials(*item);
            if (withMaterials_) CopyMaterials(*item);
        }
        scene_.AttachModel(source.parent, copy, KeepPlace::InParent,
                           GetIndexInParent(scene_, source) + 1);
        return copy.get();
    }

private:
    void CopyMaterials(SceneModel& model) {
        for (MaterialSlot& slot : model.materialSlots) {
            if (!slot.material) continue;
            std::shared_ptr<SceneMaterial>& copy = materialCopies_[slot.material];
            if (!copy) {
                copy = std::make_shared<SceneMaterial>(*slot.material);
                scene_.materials.push_back(copy);
            }
            // This must come before the slot changes, because the slot's old material is the value
            // searched for. Bevel materials that no slot uses stay shared with the source.
            std::ranges::replace(model.bevelMaterials, slot.material, copy);
            slot.material = copy;
        }
    }

    Scene& scene_;
    bool withMaterials_;
    std::map<std::shared_ptr<SceneMaterial>, std::shared_ptr<SceneMaterial>> materialCopies_;
};

}  // namespace

std::string MakeCopyName(const std::string& name, std::span<const std::string> names) {
    // A name without the suffix is kept whole, since `substr` accepts npos. "Rig Copy 4" is cut to
    // "Rig" and gives the candidate "Rig Copy"; if "Rig Copy" and "Rig Copy 4" are taken, the
    // result is "Rig Copy 5".
    const std::string candidate = name.substr(0, name.rfind(kCopySuffix)).append(kCopySuffix);
    int32_t highest = 0;
    for (const std::string_view taken : names) {
        if (!taken.starts_with(candidate)) continue;
        highest = std::max(highest, ParseCopyNumber(taken.substr(candidate.size())));
    }
    return highest == 0 ? candidate : candidate + ' ' + std::to_string(int64_t{highest} + 1);
}

std::vector<SceneModel*> ListModelsToDuplicate(const Scene& scene, const SelectionSet& selection) {
    std::vector<SceneModel*> models = scene.CollectModels(nullptr, TreeOrder::ChildrenFirst);
    std::erase_if(models, [&](const SceneModel* model) { return !selection.IsSelected(model); });
    // Reversed, a folder precedes its children. It is thus cloned before a selected child gets a
    // copy inside it, which the folder's clone would otherwise contain too.
    std::ranges::reverse(models);
    return models;
}

SelectionSet DuplicateInScene(Scene& scene, std::span<SceneModel* const> models, Duplication how) {
    const bool needsFolder = how.groupIntoFolder && !models.empty() && !models.front()->parent;
    const auto folder = needsFolder ? MakeFolderFor(*models.front()) : nullptr;
    const int folderIndex = needsFolder ? GetIndexInParent(scene, *models.front()) : 0;

    SelectionSet copies;
    Cloner cloner(scene, how.duplicateMaterials);
    for (SceneModel* model : models) {
        // The source moves first, because `InsertCopy` attaches the copy to the source's current
        // parent.
        if (folder) scene.AttachModel(folder.get(), model->Retain());
        copies.Select(cloner.InsertCopy(*model));
    }
    if (folder) scene.AttachModel(nullptr, folder, KeepPlace::InParent, folderIndex);
    return copies;
}

}  // namespace voxtrel
