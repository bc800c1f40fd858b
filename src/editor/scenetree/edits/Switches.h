#pragma once

/// What the tree's small buttons and its expand commands do to the flags of a scene.

#include <span>

#include "editor/scenetree/edits/RowList.h"

namespace voxtrel {

/// What a click on an enable button asks for.
enum class EnableClick {
    Toggle,
    Solo,    ///< This one on and the others off; the other way round when that is so already.
    Invert,  ///< Every mesh, or every slot, of the model.
};

/// A toggle of a selected item sets the whole selection. A solo is among the items of one folder,
/// and a second one enables them all.
void SwitchModel(SceneModel& model, EnableClick click, const SelectionSet& selection);

/// A selected mesh takes the other selected ones along. The mesh has an enabled flag.
void SwitchMesh(SceneModel& model, int mesh, EnableClick click, const SelectionSet& selection);

void SwitchMaterialSlot(SceneModel& model, int slot, EnableClick click);

/// Enables all that is selected if any of it is disabled, and disables it otherwise.
void ToggleEnabled(const SelectionSet& selection);

/// Unless `keepOthers` is set, a group that is switched on becomes the model's only one.
void ToggleRenderGroup(SceneModel& model, int group, bool keepOthers);

/// Opens or closes the lists of materials: those of the items, or in mesh view of their meshes.
void SetMaterialsExpanded(std::span<SceneModel* const> items, bool expand, SceneViewMode mode);

/// Collapses the items if all are expanded, with their folders; else expands both.
void ToggleExpandedTogether(std::span<SceneModel* const> items);

/// Does nothing when no item is expanded.
void CollapseItems(std::span<SceneModel* const> items, SceneViewMode mode);

}  // namespace voxtrel
