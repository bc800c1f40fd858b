/*
 * Records what is selected within one scene tree: either entries for items, each taken whole, by
 * some of its meshes or both, or a single material slot of one model. Entries share the top
 * ancestor `root_`, and an entry that covers nothing is dropped. Other methods turn this record
 * into transform targets, covered meshes or enabled flags. The scene items are held by plain
 * pointers, so a selection has to be mapped to be used with a copied tree, and its items retained
 * to outlast their removal.
 */
#include "editor/context/SelectionSet.h"

#include <algorithm>
#include <utility>

namespace voxtrel {
namespace {

bool HasMeshFlag(const SceneModel& model, int mesh) {
    return mesh >= 0 && size_t(mesh) < model.meshEnabled.size();
}

// A mesh index without a flag matches neither value of `enabled`, so it counts as neither enabled
// nor disabled.
bool AnyMeshIs(const SceneEntry& entry, bool enabled) {
    return std::ranges::any_of(entry.meshes, [&](int mesh) {
        return HasMeshFlag(*entry.item, mesh) && bool(entry.item->meshEnabled[mesh]) == enabled;
    });
}

// Takes the first mesh in list order whose indexes name the slot. `GetSlotCoverage` reads `kNone`
// as the whole model.
int FindMeshUsingSlot(const SceneModel& model, int slot) {
    for (size_t mesh = 0; mesh < model.meshes.size(); ++mesh) {
        if (std::ranges::count(model.meshes[mesh]->materialIndexes, slot) > 0) return int(mesh);
    }
    return SelectionSet::kNone;
}

}  // namespace

SceneModel* GetTopAncestor(SceneModel* item) {
    while (item && item->parent) item = item->parent;
    return item;
}

// An item counts as part of its own subtree; a null item is in none.
bool IsInSubtree(const SceneModel* item, const SceneModel* ancestor) {
    for (; item; item = item->parent) {
        if (item == ancestor) return true;
    }
    return false;
}

SelectionSet SelectionSet::InitWithItem(SceneModel* item) {
    SelectionSet selection;
    selection.Select(item);
    return selection;
}

SelectionSet SelectionSet::InitWithMesh(SceneModel* item, int mesh) {
    SelectionSet selection;
    selection.SelectMesh(item, mesh);
    return selection;
}

SelectionSet SelectionSet::InitWithMaterialSlot(SceneModel* model, int mesh, int material) {
    SelectionSet selection;
    selection.SelectMaterialSlot(model, mesh, material);
    return selection;
}

// The entries may be in any order, since that order only reflects the sequence of selecting.
bool SelectionSet::Equals(const SelectionSet& other) const {
    return root_ == other.root_ && materialIndex_ == other.materialIndex_ &&
           meshIndex_ == other.meshIndex_ && slotModel_ == other.slotModel_ &&
           std::ranges::is_permutation(entries_, other.entries_);
}

// Refuses a null item, and one from another tree while there are entries; without entries the root
// moves to the new tree. For an item that already has an entry, `whole` can only be switched on:
// passing false keeps it as it was, and the meshes stay.
bool SelectionSet::Select(SceneModel* item, bool whole) {
    SceneModel* root = GetTopAncestor(item);
    if (!root || (root != root_ && !entries_.empty())) return false;
    root_ = root;
    if (SceneEntry* entry = EditEntry(item)) {
        entry->whole |= whole;
    } else {
        entries_.push_back({item, whole, {}});
    }
    return true;
}

void SelectionSet::SelectMesh(SceneModel* item, int mesh) {
    // Selecting with `whole` false ensures that the entry exists, so the lookup on the next line
    // cannot give null.
    if (mesh < 0 || IsMaterialSlotMode() || !Select(item, false)) return;
    EditEntry(item)->meshes.insert(mesh);
}

void SelectionSet::SelectOnlyMesh(SceneModel* item, int mesh) {
    if (mesh >= 0) *this = InitWithMesh(item, mesh);
}

// Meshes that were selected one by one stay, and keep the entry alive.
void SelectionSet::Deselect(const SceneModel* item) {
    if (!IsSelected(item)) return;
    SceneEntry& entry = *EditEntry(item);
    entry.whole = false;
    DropEntryIfEmpty(entry);
}

void SelectionSet::DeselectMesh(const SceneModel* item, int mesh) {
    if (SceneEntry* entry = EditEntry(item)) {
        entry->meshes.erase(mesh);
        DropEntryIfEmpty(*entry);
    }
}

void SelectionSet::ClearMeshes(const SceneModel* item) {
    if (SceneEntry* entry = EditEntry(item)) {
        entry->meshes.clear();
        DropEntryIfEmpty(*entry);
    }
}

// The entries give way to the slot, while the root follows the slot's model. `mesh` may be `kNone`
// for a slot chosen on the model as a whole. Without a model or a material the old selection
// stays.
void SelectionSet::SelectMaterialSlot(SceneModel* model, int mesh, int material) {
    if (!model || material == kNone) return;
    entries_.clear();
    root_ = GetTopAncestor(model);
    slotModel_ = model;
    materialIndex_ = material;
    meshIndex_ = mesh;
}

std::vector<SceneEntry> SelectionSet::GetModelSelection() const {
    // This entry only names the model: it is neither whole nor lists the slot's mesh.
    if (IsMaterialSlotMode()) return {{slotModel_, false, {}}};
    return entries_;
}

SceneEntry SelectionSet::GetSingleEntry() const {
    return entries_.size() == 1 ? entries_.front() : SceneEntry{};
}

// Gives null as soon as the entry lists meshes, even if the item is selected whole as well.
SceneModel* SelectionSet::GetSingleItem() const {
    return entries_.size() == 1 && entries_.front().meshes.empty() ? entries_.front().item
                                                                   : nullptr;
}

size_t SelectionSet::CountSelected() const {
    size_t count = 0;
    // A whole item with two of its meshes also selected counts as 3.
    for (const SceneEntry& entry : entries_) count += entry.whole + entry.meshes.size();
    return count;
}

// The result points into `entries_`, so adding or dropping an entry can invalidate it.
const SceneEntry* SelectionSet::FindEntry(const SceneModel* item) const {
    const auto found = std::ranges::find(entries_, item, &SceneEntry::item);
    return found == entries_.end() ? nullptr : &*found;
}

bool SelectionSet::IsSelected(const SceneModel* item) const {
    const SceneEntry* entry = FindEntry(item);
    return entry && entry->whole && !IsMaterialSlotMode();
}

bool SelectionSet::IsMeshSelected(const SceneModel* item, int mesh) const {
    return HasMeshSelection(item) && FindEntry(item)->meshes.contains(mesh);
}

bool SelectionSet::HasMeshSelection(const SceneModel* item) const {
    const SceneEntry* entry = FindEntry(item);
    return entry && !entry->meshes.empty() && !IsMaterialSlotMode();
}

bool SelectionSet::ContainsKind(SourceType type) const {
    return std::ranges::any_of(
        entries_, [&](const SceneEntry& entry) { return entry.item->sourceType == type; });
}

// The search starts at the parent, so the item itself never counts. It stops at the nearest
// selected folder, or with `outermost` goes on to the top and keeps the last one found.
SceneModel* SelectionSet::FindSelectedAncestor(const SceneModel* item, bool outermost) const {
    SceneModel* found = nullptr;
    for (SceneModel* folder = item ? item->parent : nullptr; folder; folder = folder->parent) {
        if (!IsSelected(folder)) continue;
        found = folder;
        if (!outermost) break;
    }
    return found;
}

bool SelectionSet::AnyEnabled() const {
    if (slotModel_) {
        // A slot chosen through a mesh needs both the model's own flag and that mesh's flag.
        return slotModel_->enabled &&
               (meshIndex_ == kNone || AnyMeshIs({slotModel_, false, {meshIndex_}}, true));
    }
    return std::ranges::any_of(entries_, [](const SceneEntry& entry) {
        return entry.item->IsEnabled() && (entry.whole || AnyMeshIs(entry, true));
    });
}

bool SelectionSet::AnyDisabled() const {
    return std::ranges::any_of(entries_, [](const SceneEntry& entry) {
        // For a whole entry the item's own flag decides, and its meshes are not looked at.
        return entry.whole ? !entry.item->enabled : AnyMeshIs(entry, false);
    });
}

// In slot mode the target is the slot's mesh, or the model if no mesh was named;
// `wholeIfFewMeshes` also picks the model when it has fewer than two meshes.
SelectionSet SelectionSet::GetTransformTargets(bool wholeIfFewMeshes) const {
    if (IsMaterialSlotMode()) {
        const bool whole =
            meshIndex_ == kNone || (wholeIfFewMeshes && slotModel_->meshes.size() < 2);
        return whole ? InitWithItem(slotModel_) : InitWithMesh(slotModel_, meshIndex_);
    }
    SelectionSet targets;
    for (const SceneEntry& entry : entries_) {
        // A whole item below a selected folder is left to that folder, so that it is not a target
        // twice over. Meshes of an item that is not whole are always kept.
        if (!entry.whole) {
            for (int mesh : entry.meshes) targets.SelectMesh(entry.item, mesh);
        } else if (!FindSelectedAncestor(entry.item, false)) {
            targets.Select(entry.item);
        }
    }
    return targets;
}

std::unordered_map<SceneMesh*, SceneModel*> SelectionSet::CollectSelectedMeshes() const {
    std::unordered_map<SceneMesh*, SceneModel*> covered;
    const auto addAll = [&](SceneModel* model) {
        for (const auto& mesh : model->meshes) covered[mesh.get()] = model;
    };
    for (const SceneEntry& entry :
         IsMaterialSlotMode() ? std::vector{GetSlotCoverage()} : entries_) {
        std::vector<SceneModel*> subtree;
        entry.item->CollectSubtree(subtree);
        for (SceneModel* model : subtree) {
            // A descendant with an entry of its own is left to that entry: if a folder is whole
            // but only mesh 2 of its child is selected, the child contributes mesh 2 alone.
            // Descendants without an entry are covered in full, whether or not this entry is
            // whole.
            if (model == entry.item ? entry.whole : !FindEntry(model)) addAll(model);
        }
        for (int mesh : entry.meshes) {
            // The conversion makes a negative index huge, so this passes over indexes off either
            // end.
            if (size_t(mesh) >= entry.item->meshes.size()) continue;
            covered[entry.item->meshes[mesh].get()] = entry.item;
        }
    }
    return covered;
}

// Constant only towards the selection: the flags it writes belong to the scene's items.
void SelectionSet::SetEnabled(bool enabled) const {
    for (const SceneEntry& entry : entries_) {
        if (entry.whole) entry.item->enabled = enabled;
        for (int mesh : entry.meshes) {
            if (HasMeshFlag(*entry.item, mesh)) entry.item->meshEnabled[mesh] = enabled;
        }
    }
}

// The shared pointers keep the items alive for as long as the caller holds them. The root comes
// first, and appears again if it is selected itself.
std::vector<std::shared_ptr<SceneModel>> SelectionSet::RetainItems() const {
    std::vector<std::shared_ptr<SceneModel>> items;
    if (root_) items.push_back(root_->Retain());
    for (const SceneEntry& entry : GetModelSelection()) items.push_back(entry.item->Retain());
    return items;
}

// The two lists correspond by position: an item found at from[3] becomes to[3]. The work is done
// on a copy, so when an item is not found the result is false and the selection stays as it was.
bool MapSelectionToScene(SelectionSet& selection, std::span<SceneModel* const> from,
                         std::span<SceneModel* const> to) {
    if (from.size() != to.size()) return false;
    bool complete = true;
    const auto map = [&](SceneModel*& item) {
        if (!item) return;
        const auto found = std::ranges::find(from, item);
        complete &= found != from.end();
        // After one miss `complete` stays false, which also keeps the index from running past the
        // end of `to`.
        if (complete) item = to[found - from.begin()];
    };
    SelectionSet mapped = selection;
    for (SceneEntry& entry : mapped.entries_) map(entry.item);
    map(mapped.root_);
    map(mapped.slotModel_);
    if (complete) selection = std::move(mapped);
    return complete;
}

SceneEntry* SelectionSet::EditEntry(const SceneModel* item) {
    return const_cast<SceneEntry*>(FindEntry(item));
}

// `entry` must be an element of `entries_`, because its address gives the position to erase. The
// reference must not be used after this call. With the last entry the root goes too.
void SelectionSet::DropEntryIfEmpty(const SceneEntry& entry) {
    if (entry.whole || !entry.meshes.empty()) return;
    entries_.erase(entries_.begin() + (&entry - entries_.data()));
    if (entries_.empty()) root_ = nullptr;
}

// Needs a slot model. A slot chosen without a mesh stands for the first mesh that uses it, or for
// the whole model if none does.
SceneEntry SelectionSet::GetSlotCoverage() const {
    const int mesh =
        meshIndex_ == kNone ? FindMeshUsingSlot(*slotModel_, materialIndex_) : meshIndex_;
    return mesh == kNone ? SceneEntry{slotModel_, true, {}} : SceneEntry{slotModel_, false, {mesh}};
}

// Compares addresses, so an equal copy of the material does not count. A null material matches an
// empty slot.
bool UsesMaterial(SceneModel& root, const SceneMaterial* material) {
    std::vector<SceneModel*> models;
    root.CollectSubtree(models);
    return std::ranges::any_of(models, [&](const SceneModel* model) {
        return std::ranges::any_of(model->materialSlots, [&](const MaterialSlot& slot) {
            return slot.material.get() == material;
        });
    });
}

}  // namespace voxtrel
