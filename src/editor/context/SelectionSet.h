#pragma once

#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/scene/SceneModel.h"

namespace voxtrel {

/// What is selected of one item.
struct SceneEntry {
    SceneModel* item = nullptr;
    bool whole = false;
    std::set<int> meshes;

    bool operator==(const SceneEntry&) const = default;
};

/// The editor's selection: items and meshes of one top-level tree ("model mode"), or one material
/// slot of one model. A value that does not own its items; a `UIModel` keeps them alive.
class SelectionSet {
public:
    static constexpr int kNone = -1;  ///< As a mesh or a material index.

    /// Empty for a null item.
    static SelectionSet InitWithItem(SceneModel* item);
    static SelectionSet InitWithMesh(SceneModel* item, int mesh);
    static SelectionSet InitWithMaterialSlot(SceneModel* model, int mesh, int material);

    void Clear() { *this = {}; }
    /// The order of the entries does not count.
    bool Equals(const SelectionSet& other) const;
    bool operator==(const SelectionSet& other) const { return Equals(other); }

    /// False, and no change, for an item of another tree. Not for material-slot mode.
    bool Select(SceneModel* item, bool whole = true);
    void SelectMesh(SceneModel* item, int mesh);
    void SelectOnlyMesh(SceneModel* item, int mesh);
    /// Leaves the item's meshes selected.
    void Deselect(const SceneModel* item);
    void DeselectMesh(const SceneModel* item, int mesh);
    void ClearMeshes(const SceneModel* item);

    /// Replaces the whole selection. `mesh` may be kNone.
    void SelectMaterialSlot(SceneModel* model, int mesh, int material);
    bool IsMaterialSlotMode() const { return materialIndex_ != kNone; }
    SceneModel* GetSlotModel() const { return slotModel_; }
    int GetMaterialIndex() const { return materialIndex_; }
    int GetMeshIndex() const { return meshIndex_; }

    bool IsEmpty() const { return entries_.empty() && !IsMaterialSlotMode(); }
    /// The top-level item that all that is selected lies in.
    SceneModel* GetRoot() const { return root_; }
    /// In the order in which they were selected. None in material-slot mode.
    const std::vector<SceneEntry>& GetEntries() const { return entries_; }
    /// The entries; in material-slot mode one for the slot's model, neither whole nor with meshes.
    std::vector<SceneEntry> GetModelSelection() const;
    /// Its item is null unless there is exactly one entry.
    SceneEntry GetSingleEntry() const;
    /// The item of the only entry, unless that has meshes selected.
    SceneModel* GetSingleItem() const;
    /// Whole items plus selected meshes; 0 in material-slot mode.
    size_t CountSelected() const;

    const SceneEntry* FindEntry(const SceneModel* item) const;
    bool IsSelected(const SceneModel* item) const;
    bool IsMeshSelected(const SceneModel* item, int mesh) const;
    bool HasMeshSelection(const SceneModel* item) const;
    bool ContainsKind(SourceType type) const;
    /// The nearest or the highest folder above the item that is selected whole.
    SceneModel* FindSelectedAncestor(const SceneModel* item, bool outermost) const;
    bool AnyEnabled() const;
    bool AnyDisabled() const;

    /// What the move, rotate and scale tools act on.
    SelectionSet GetTransformTargets(bool wholeIfFewMeshes) const;
    /// Every mesh that the selection covers, with its model. A slot of a whole model narrows to the
    /// first mesh that uses it.
    std::unordered_map<SceneMesh*, SceneModel*> CollectSelectedMeshes() const;

    /// Switches the selected items and meshes on or off.
    void SetEnabled(bool enabled) const;
    /// A reference to every item that the selection points at.
    std::vector<std::shared_ptr<SceneModel>> RetainItems() const;

    /// Points a selection at a copy of its scene, given the items of both in the same order. False,
    /// and no change, when the lists differ in length or lack a selected item.
    friend bool MapSelectionToScene(SelectionSet& selection, std::span<SceneModel* const> from,
                                    std::span<SceneModel* const> to);

private:
    SceneEntry* EditEntry(const SceneModel* item);
    void DropEntryIfEmpty(const SceneEntry& entry);
    SceneEntry GetSlotCoverage() const;

    std::vector<SceneEntry> entries_;
    SceneModel* root_ = nullptr;
    int materialIndex_ = kNone;
    int meshIndex_ = kNone;
    SceneModel* slotModel_ = nullptr;
};

SceneModel* GetTopAncestor(SceneModel* item);

/// Whether `item` is `ancestor` or lies below it. False when either is null.
bool IsInSubtree(const SceneModel* item, const SceneModel* ancestor);

/// Whether a material slot of `root`, or of anything below it, holds the material.
bool UsesMaterial(SceneModel& root, const SceneMaterial* material);

}  // namespace voxtrel
