#pragma once

/// What the editing commands do to one entry of a selection. They know of no undo and no window.

#include "editor/context/SelectionSet.h"

namespace voxtrel {

/// Also switches on again whatever it resets.
void ResetEntryTransforms(const SceneEntry& entry, bool recurseGroups);
void ResetEntryMeshTransforms(const SceneEntry& entry);

/// `mode` is a `ReflectMode` for a whole model, and a `MeshReflectMode` for meshes.
void SetEntryReflectMode(const SceneEntry& entry, int mode);
/// A whole entry's model takes the channel, and so do the entry's meshes, or with `alsoAllMeshes`
/// every mesh of the model.
void SetEntryAuxChannel(const SceneEntry& entry, int channel, bool alsoAllMeshes,
                        bool recurseGroups);

/// The model stays what it is, and where it is in the tree, with its name and its materials.
void ResetModelSettings(SceneModel& model);

}  // namespace voxtrel
