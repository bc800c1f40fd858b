#pragma once

/// The changes that the editor's commands make to a scene. They know of no undo and no pane.

#include <memory>
#include <vector>

#include "editor/context/EditorContext.h"

namespace voxtrel {

class LibraryPaths;

/// A preset's materials join the scene; the model itself is still to be placed. A preset that
/// holds no model gives none, and changes nothing (`DescribeUnreadablePreset` says why).
std::shared_ptr<SceneModel> CreateModel(const NewModel& request, Scene& scene,
                                        LibraryPaths& library);

/// Puts a new model where the request, the selection and the tree's add-to-group option say.
/// Returns the item that it replaced, if any.
std::shared_ptr<SceneModel> PlaceModel(Scene& scene, std::shared_ptr<SceneModel> model,
                                       const NewModel& request, const SelectionSet& selection,
                                       bool addToGroup);

/// Empty, collapsed, and still to be placed.
std::shared_ptr<SceneModel> MakeGroupFolder();

/// Among the children of its folder, or in the top-level list.
int GetIndexInParent(const Scene& scene, const SceneModel& item);

/// Takes the item, with its descendants, out of the scene.
std::shared_ptr<SceneModel> RemoveItem(Scene& scene, SceneModel& item);

/// What is selected in place of a removed item: the one before it, else the one after it, else its
/// folder.
SceneModel* FindNeighbour(const Scene& scene, const SceneModel& item);

/// Whether removing the item would take away something that is selected.
bool ConcernsSelection(const SceneModel& item, const SelectionSet& selection);

bool IsInScene(const Scene& scene, SceneModel* item);

/// Opens the folder and all those above it.
void ExpandWithAncestors(SceneModel* folder);

/// Takes the material out of the list, and out of every slot.
void RemoveMaterialFromScene(Scene& scene, const SceneMaterial* material);

/// After a change of the shader type: carries the colours and the index of refraction over from the
/// other shader's settings.
void ConvertShaderType(MaterialSettings& material, bool toPhysical);

/// Those in no material slot. A bevel's remembered material does not count as used.
std::vector<std::shared_ptr<SceneMaterial>> FindUnusedMaterials(const Scene& scene);

}  // namespace voxtrel
