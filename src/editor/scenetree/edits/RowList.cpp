/*
 * Flattens the tree of a scene into the rows that a view shows, and maps between those rows and a
 * selection. Visible items are collected first, then each expanded one gets its part rows right
 * after its own, ahead of the items inside it. The view mode decides whether the parts are meshes,
 * with materials under them, or material slots alone. Keys hold a model pointer and indexes, so
 * looking up a part checks the index against the model's present lists.
 */
#include "editor/scenetree/edits/RowList.h"

#include <algorithm>
#include <optional>

namespace voxtrel {
namespace {

constexpr int kIndentPerLevel = 25;
constexpr int kModelIndent = 10, kPartIndent = 34, kMeshMaterialIndent = 52;

void AddVisibleModels(std::span<const std::shared_ptr<SceneModel>> list,
                      std::vector<SceneModel*>& visible) {
    // Walks backwards because the last item of a list has the top row. An item goes in before its
    // children, so a folder stands above what it holds.
    for (auto item = list.rbegin(); item != list.rend(); ++item) {
        visible.push_back(item->get());
        if ((*item)->expanded) AddVisibleModels((*item)->children, visible);
    }
}

void AddMaterialRows(SceneModel& model, std::vector<RowKey>& rows) {
    for (int slot = 0; slot < std::ssize(model.materialSlots); ++slot) {
        rows.push_back({.model = &model, .slot = slot});
    }
}

void AddMeshRows(SceneModel& model, std::vector<RowKey>& rows) {
    for (int mesh = 0; mesh < std::ssize(model.meshes); ++mesh) {
        rows.push_back({&model, mesh});
        if (!model.meshes[mesh]->expanded) continue;

        // An index rather than an iterator, as push_back may move the rows. The search for
        // duplicates begins here, so the same slot may still be listed under another mesh.
        const auto first = std::ssize(rows);
        const std::span<const int32_t> slots = model.meshes[mesh]->materialIndexes;
        // Indexes beyond the model's count of slots are ignored. With three slots, {2, 0, 2} gives
        // rows for 2 and 0.
        for (int slot : slots.first(std::min(slots.size(), model.materialSlots.size()))) {
            const RowKey row{&model, mesh, slot};
            const bool isListed = std::find(rows.begin() + first, rows.end(), row) != rows.end();
            if (row.FindSlot() && !isListed) rows.push_back(row);
        }
    }
}

/// A slot has a row under each mesh that uses it. That of the selection's mesh is preferred.
std::optional<size_t> FindSlotRow(std::span<const RowKey> rows, const SelectionSet& selection) {
    std::optional<size_t> found;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].model != selection.GetSlotModel()) continue;
        if (rows[i].slot != selection.GetMaterialIndex()) continue;
        // Overwritten by each later match, so without a row under the selected mesh the lowest
        // matching row is the result.
        found = i;
        if (rows[i].mesh == selection.GetMeshIndex()) break;
    }
    return found;
}

bool AnyMeshUses(const SceneModel& model, int slot) {
    return std::ranges::any_of(model.meshes, [&](const auto& mesh) {
        return std::ranges::count(mesh->materialIndexes, slot) > 0;
    });
}

}  // namespace

SceneMesh* RowKey::FindMesh() const {
    // A negative index becomes a huge size_t, so one comparison rejects it as well as one past the
    // end.
    return size_t(mesh) < model->meshes.size() ? model->meshes[mesh].get() : nullptr;
}

MaterialSlot* RowKey::FindSlot() const {
    return size_t(slot) < model->materialSlots.size() ? &model->materialSlots[slot] : nullptr;
}

SceneMaterial* RowKey::FindMaterial() const {
    return FindSlot() ? FindSlot()->material.get() : nullptr;
}

int RowKey::GetIndent() const {
    // At depth 2 a model row gets 60, a mesh or a slot directly under the model 84, and a slot
    // under a mesh 102.
    const int partIndent = IsMaterial() && mesh != kNone ? kMeshMaterialIndent : kPartIndent;
    return model->depth * kIndentPerLevel + (IsModel() ? kModelIndent : partIndent);
}

SelectionSet RowKey::ToSelection() const {
    if (IsMaterial()) return SelectionSet::InitWithMaterialSlot(model, mesh, slot);
    return IsMesh() ? SelectionSet::InitWithMesh(model, mesh) : SelectionSet::InitWithItem(model);
}

std::vector<SceneModel*> CollectVisibleModels(const Scene& scene) {
    std::vector<SceneModel*> visible;
    AddVisibleModels(scene.models, visible);
    return visible;
}

std::vector<RowKey> ListRows(const Scene& scene, SceneViewMode mode) {
    const auto addParts = mode == SceneViewMode::Meshes ? AddMeshRows : AddMaterialRows;
    std::vector<RowKey> rows;
    for (SceneModel* model : CollectVisibleModels(scene)) {
        rows.push_back({model});
        if (model->expanded) addParts(*model, rows);
    }
    return rows;
}

std::vector<size_t> FindSelectedRows(std::span<const RowKey> rows, const SelectionSet& selection) {
    std::vector<size_t> places;
    if (selection.IsMaterialSlotMode()) {
        if (const auto place = FindSlotRow(rows, selection)) places.push_back(*place);
        return places;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const RowKey& row = rows[i];
        if ((row.IsModel() && selection.IsSelected(row.model)) ||
            (row.IsMesh() && selection.IsMeshSelected(row.model, row.mesh))) {
            places.push_back(i);
        }
    }
    return places;
}

SelectionSet ConvertSelection(SelectionSet selection, SceneViewMode mode) {
    if (SceneModel* model = selection.GetSlotModel()) {
        const int slot = selection.GetMaterialIndex();
        if (mode == SceneViewMode::Meshes && AnyMeshUses(*model, slot)) {
            selection.SelectMaterialSlot(model, 0, slot);
        }
    } else if (mode == SceneViewMode::Materials) {
        // Read before the meshes are cleared, because a selection of meshes alone can be empty
        // afterwards. The root then takes their place.
        SceneModel* root = selection.GetRoot();
        for (const SceneEntry& entry : selection.GetModelSelection()) {
            selection.ClearMeshes(entry.item);
        }
        if (selection.IsEmpty()) selection.Select(root);
    }
    return selection;
}

}  // namespace voxtrel
