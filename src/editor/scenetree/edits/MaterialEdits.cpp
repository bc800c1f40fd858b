/*
 * Puts materials and bevel presets into the slots of models, and tells which rows use a material
 * or would be changed by a drop. Slots are reached through RowKey, whose lookups give null for a
 * mesh or slot that does not exist, so stale indexes are passed over. Slots hold shared pointers:
 * assigning shares a material, while CopyBevel makes separate ones. Except for AdoptMaterial
 * nothing here touches the scene's material list, and undo steps and refreshing are left to the
 * callers.
 */
#include "editor/scenetree/edits/MaterialEdits.h"

#include <algorithm>
#include <map>

namespace voxtrel {
namespace {

// An index that names no slot is ignored; AssignToSlots relies on this.
void SetSlot(SceneModel& model, int index, const std::shared_ptr<SceneMaterial>& material) {
    if (MaterialSlot* slot = RowKey{.model = &model, .slot = index}.FindSlot()) {
        slot->material = material;
    }
}

void SetAllSlots(SceneModel& root, const std::shared_ptr<SceneMaterial>& material) {
    std::vector<SceneModel*> models;
    root.CollectSubtree(models);
    for (SceneModel* model : models) {
        for (MaterialSlot& slot : model->materialSlots) slot.material = material;
    }
}

// `material` must not be null, since a slot that is missing or empty also yields null and would
// match. RowUsesMaterial rules that out first.
bool MeshUsesMaterial(SceneModel& model, const SceneMesh& mesh, const SceneMaterial* material) {
    return std::ranges::any_of(mesh.materialIndexes, [&](int slot) {
        return RowKey{.model = &model, .slot = slot}.FindMaterial() == material;
    });
}

/// What makes an extrusion this very one, whatever its bevel.
void KeepOwnSettings(ModelSettings& settings, const ModelSettings& own) {
    // Whatever is not listed here comes from the preset. A new setting that belongs to the item
    // itself, and not to its bevel, has to be added.
    settings.sourceType = own.sourceType;
    settings.path = own.path;
    settings.name = own.name;
    settings.outline = own.outline;
    settings.extrusion.customPath = own.extrusion.customPath;
    settings.extrusion.pathResolution = own.extrusion.pathResolution;
    settings.extrusion.fixHoles = own.extrusion.fixHoles;
    settings.extrusion.spikeFilter = own.extrusion.spikeFilter;
    settings.enabled = own.enabled;
    settings.expanded = own.expanded;
    settings.position = own.position;
    settings.orientation = own.orientation;
    settings.scale = own.scale;
    settings.anchor = own.anchor;
    settings.renderGroups = own.renderGroups;
}

/// Copies keep the serials of what they copy; records new to the scene draw their own, so that
/// neither picking nor the renderer takes one for another.
void AdoptChildCopies(SceneModel& target, const SceneModel& preset) {
    for (const auto& child : preset.children) {
        // The reference stays valid through this pass, as the list does not grow again until the
        // next one.
        const auto& copy = target.children.emplace_back(std::make_shared<SceneModel>(*child));
        copy->parent = &target;
        std::vector<SceneModel*> records;
        copy->CollectSubtree(records);
        for (SceneModel* record : records) {
            // Constructing a record draws a serial, so a temporary is made just to take its
            // number.
            record->serial = SceneModel(record->sourceType).serial;
            for (const auto& mesh : record->meshes) mesh->serial = SceneMesh(record).serial;
        }
    }
    target.UpdateChildDepths();
}

bool TakesDrop(const RowKey& row, LibraryDrag kind) {
    if (kind == LibraryDrag::Material) return true;
    // A model file over a model row needs a folder. Over a mesh or material row it falls through
    // to the test for an extrusion, like the remaining kinds.
    if (row.IsModel() && kind == LibraryDrag::ModelFile) return row.model->IsGroupFolder();
    return row.model->IsExtrusion();
}

// A material row carries the mesh it is listed under, so selecting that mesh covers it too.
bool IsCoveredBy(const RowKey& row, const SelectionSet& selection) {
    return selection.IsSelected(row.model) || selection.FindSelectedAncestor(row.model, false) ||
           selection.IsMeshSelected(row.model, row.mesh);
}

}  // namespace

std::shared_ptr<SceneMaterial> AdoptMaterial(Scene& scene, SceneMaterial& material) {
    // Listing goes by address. An unlisted material that is adopted twice is therefore copied
    // twice.
    if (scene.IndexOfMaterial(&material) >= 0) return material.Retain();
    return scene.materials.emplace_back(std::make_shared<SceneMaterial>(material));
}

void AssignToSlots(const SelectionSet& targets, const std::shared_ptr<SceneMaterial>& material,
                   bool allSlots) {
    for (const SceneEntry& entry : targets.GetModelSelection()) {
        if (entry.whole || allSlots) {
            SetAllSlots(*entry.item, material);
            continue;
        }
        for (int index : entry.meshes) {
            const SceneMesh* mesh = RowKey{entry.item, index}.FindMesh();
            if (!mesh) continue;
            // If the selected mesh uses slots 0 and 3, just these two change, and with them any
            // other mesh that uses them.
            for (int slot : mesh->materialIndexes) SetSlot(*entry.item, slot, material);
        }
        // Serves a target that is selected by its slot.
        SetSlot(*entry.item, targets.GetMaterialIndex(), material);
    }
}

bool RowUsesMaterial(const RowKey& row, const SceneMaterial* material) {
    if (!material) return false;
    if (row.IsMaterial()) return row.FindMaterial() == material;
    return std::ranges::any_of(row.model->meshes, [&](const auto& mesh) {
        // A model row accepts any of its meshes, a mesh row only its own. A slot that no mesh uses
        // does not count for either.
        return (row.IsModel() || mesh.get() == row.FindMesh()) &&
               MeshUsesMaterial(*row.model, *mesh, material);
    });
}

std::vector<SceneModel*> FindBevelTargets(const SelectionSet& selection) {
    std::vector<SceneModel*> targets;
    for (const SceneEntry& entry : selection.GetModelSelection()) {
        // An extrusion of which only meshes are selected is no target.
        if (entry.item->IsExtrusion() && (entry.whole || selection.IsMaterialSlotMode())) {
            targets.push_back(entry.item);
        }
    }
    return targets;
}

std::shared_ptr<SceneModel> CopyBevel(const SceneModel& model) {
    // Starts from a new model instead of copying the old one, so its meshes and children stay
    // behind.
    auto copy = std::make_shared<SceneModel>(model.sourceType);
    copy->CopySettingsFrom(model);
    copy->materialSlots = model.materialSlots;

    // Slots that share a material go on sharing one.
    std::map<const SceneMaterial*, std::shared_ptr<SceneMaterial>> copies;
    for (MaterialSlot& slot : copy->materialSlots) {
        if (!slot.material) continue;
        // The first use of a material finds a null entry and fills it; later uses find the copy.
        // Slots A, A, B become A', A', B', and empty slots stay empty.
        std::shared_ptr<SceneMaterial>& material = copies[slot.material.get()];
        if (!material) material = std::make_shared<SceneMaterial>(*slot.material);
        slot.material = material;
    }
    return copy;
}

void TakeBevelPreset(SceneModel& target, const SceneModel& preset) {
    ModelSettings settings = preset;
    // The target's own values must go into `settings` before these overwrite the target.
    KeepOwnSettings(settings, target);
    target.CopySettingsFrom(settings);

    target.materialSlots = preset.materialSlots;
    // bevelMaterials repeats the slots, so it is filled after them. With 3 slots, entries 0 to 2
    // are set and the rest cleared, which drops what an earlier bevel left there.
    for (int i = 0; i < kMaxBevelCopies; ++i) {
        const MaterialSlot* slot = RowKey{.model = &target, .slot = i}.FindSlot();
        target.bevelMaterials[i] = slot ? slot->material : nullptr;
    }
    AdoptChildCopies(target, preset);
}

bool LibraryHover::LightsUp(const RowKey& other) const {
    if (aimsAtSelection) {
        return other.IsMaterial() &&
               ((kind != LibraryDrag::Material && other.model->IsExtrusion()) ||
                IsCoveredBy(other, selection));
    }
    // With no row under the pointer, or one that refuses the drop, nothing lights up.
    if (!row || !TakesDrop(*row, kind)) return false;
    if (other == *row) return true;
    if (!other.IsMaterial() || row->IsMaterial()) return false;
    // Over a model row the material rows of its whole subtree light up; over a mesh row, those
    // listed under that same mesh.
    return row->IsModel() ? IsInSubtree(other.model, row->model)
                          : other.model == row->model && other.mesh == row->mesh;
}

}  // namespace voxtrel
