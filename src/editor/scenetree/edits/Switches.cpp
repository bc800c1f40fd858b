/*
 * Changes the enabled, expanded and render group flags of models, meshes and slots in place.
 * Meshes and slots share one routine for their flags, which sees them through a callable because
 * they are stored differently. Where the clicked item or mesh is selected, a toggle is passed on
 * to the selection, which gets one common value. Expanding works on the items it is given, and the
 * view mode decides whether flags of meshes change too.
 */
#include "editor/scenetree/edits/Switches.h"

#include <algorithm>
#include <set>

#include "editor/editing/SceneEdits.h"

namespace voxtrel {
namespace {

/// `flag(i)` is a reference to the ith of `count` enabled flags.
void SwitchFlags(size_t count, const auto& flag, const std::set<int>& chosen, EnableClick click) {
    // Worked out in full before any flag is written. With 1 chosen of three, flags 0,1,0 are
    // already solo and become 1,0,1, while any other state becomes 0,1,0.
    bool isSolo = true;
    for (int i = 0; i < int(count); ++i) isSolo &= bool(flag(i)) == chosen.contains(i);

    for (int i = 0; i < int(count); ++i) {
        if (click == EnableClick::Solo) {
            flag(i) = chosen.contains(i) != isSolo;
        } else if (click == EnableClick::Invert || chosen.contains(i)) {
            flag(i) = !flag(i);
        }
    }
}

void SoloAmongSiblings(SceneModel& model) {
    // Items at the top level have no parent, so a solo leaves them as they are.
    if (!model.parent) return;
    const auto& siblings = model.parent->children;
    const bool isAlone = std::ranges::none_of(
        siblings, [&](const auto& sibling) { return sibling.get() != &model && sibling->enabled; });
    // This also writes the model's own flag, hence the line after it. The model ends up enabled in
    // both cases.
    for (const auto& sibling : siblings) sibling->enabled = isAlone;
    model.enabled = true;
}

// Null stands for the level above the top, which counts as expanded and ends the recursion.
bool IsExpandedWithAncestors(const SceneModel* item) {
    return !item || (item->expanded && IsExpandedWithAncestors(item->parent));
}

void SetMeshesExpanded(SceneModel& item, bool expand) {
    for (const auto& mesh : item.meshes) mesh->expanded = expand;
}

}  // namespace

void SwitchModel(SceneModel& model, EnableClick click, const SelectionSet& selection) {
    // Invert has no meaning of its own for a model and acts as Solo.
    if (click != EnableClick::Toggle) {
        SoloAmongSiblings(model);
    } else if (selection.IsSelected(&model)) {
        selection.SetEnabled(!model.enabled);
    } else {
        model.enabled = !model.enabled;
    }
}

void SwitchMesh(SceneModel& model, int mesh, EnableClick click, const SelectionSet& selection) {
    const bool isSelected = selection.IsMeshSelected(&model, mesh);
    if (isSelected && click == EnableClick::Toggle) {
        // Every selected part takes the new state of the clicked mesh, rather than each flipping
        // its own.
        return selection.SetEnabled(!model.meshEnabled[mesh]);
    }
    const auto flag = [&](int i) -> uint8_t& { return model.meshEnabled[i]; };
    SwitchFlags(model.meshEnabled.size(), flag,
                isSelected ? selection.FindEntry(&model)->meshes : std::set{mesh}, click);
}

void SwitchMaterialSlot(SceneModel& model, int slot, EnableClick click) {
    const auto flag = [&](int i) -> bool& { return model.materialSlots[i].enabled; };
    SwitchFlags(model.materialSlots.size(), flag, {slot}, click);
}

void ToggleEnabled(const SelectionSet& selection) {
    if (SceneModel* model = selection.GetSlotModel()) {
        SwitchMaterialSlot(*model, selection.GetMaterialIndex(), EnableClick::Toggle);
    } else {
        selection.SetEnabled(selection.AnyDisabled());
    }
}

void ToggleRenderGroup(SceneModel& model, int group, bool keepOthers) {
    // Read before the groups are cleared, or the old state would be lost.
    const bool join = !model.renderGroups[group];
    if (join && !keepOthers) model.renderGroups = {};
    model.renderGroups[group] = join;
}

void SetMaterialsExpanded(std::span<SceneModel* const> items, bool expand, SceneViewMode mode) {
    for (SceneModel* item : items) {
        if (mode == SceneViewMode::Meshes) {
            // Opening also opens the item, since its mesh rows are hidden otherwise. Closing
            // leaves the item open and shuts only its meshes.
            item->expanded |= expand;
            SetMeshesExpanded(*item, expand);
        } else if (!item->IsGroupFolder()) {
            item->expanded = expand;
        }
    }
}

void ToggleExpandedTogether(std::span<SceneModel* const> items) {
    if (std::ranges::all_of(items, IsExpandedWithAncestors)) {
        // Only the items close here; the folders around them stay open.
        for (SceneModel* item : items) item->expanded = false;
    } else {
        std::ranges::for_each(items, ExpandWithAncestors);
    }
}

void CollapseItems(std::span<SceneModel* const> items, SceneViewMode mode) {
    if (std::ranges::none_of(items, &SceneModel::expanded)) return;
    for (SceneModel* item : items) {
        item->expanded = false;
        if (mode == SceneViewMode::Meshes) SetMeshesExpanded(*item, false);
    }
}

}  // namespace voxtrel
