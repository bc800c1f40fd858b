#pragma once

/// Putting materials and bevel presets on the items of a scene.

#include <memory>
#include <optional>
#include <vector>

#include "editor/scenetree/edits/RowList.h"

namespace voxtrel {

/// The material itself if the scene lists it; else a copy, which the scene lists from now on.
std::shared_ptr<SceneMaterial> AdoptMaterial(Scene& scene, SceneMaterial& material);

/// Whole items get it in every slot, and so do their descendants; meshes get it in the slots that
/// they use. With `allSlots` every target counts as whole.
void AssignToSlots(const SelectionSet& targets, const std::shared_ptr<SceneMaterial>& material,
                   bool allSlots);

/// Whether the row's slot holds the material, or a slot that its mesh or its model's meshes use.
bool RowUsesMaterial(const RowKey& row, const SceneMaterial* material);

/// The extrusions that are selected whole, or whose slot is.
std::vector<SceneModel*> FindBevelTargets(const SelectionSet& selection);

/// The model's settings and slots, with materials of their own: it shares nothing with a scene.
std::shared_ptr<SceneModel> CopyBevel(const SceneModel& model);

/// Gives the target the preset's settings and slots, and copies of the preset's children beside its
/// own. It keeps its outline, its meshes and its place in the tree and in the world. Listing the
/// materials in the scene is left to the caller.
void TakeBevelPreset(SceneModel& target, const SceneModel& preset);

/// A drag out of a library browser, as it is at this moment.
struct LibraryHover {
    LibraryDrag kind;
    std::optional<RowKey> row;  ///< Under the pointer.
    /// The pointer is over the preview and Alt is held, so the drop is for the selection.
    bool aimsAtSelection = false;
    SelectionSet selection;

    /// Whether a drop would change what that row shows.
    bool LightsUp(const RowKey& other) const;
};

}  // namespace voxtrel
