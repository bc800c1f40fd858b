#pragma once

#include <span>
#include <string>

#include "editor/context/panes/PropertyPane.h"
#include "foundation/scene/Scene.h"

namespace voxtrel {

/// "Rig Copy" for "Rig" or for a copy of it, numbered above all such copies among `names`.
std::string MakeCopyName(const std::string& name, std::span<const std::string> names);

/// The items that are selected whole: later ones and folders first.
std::vector<SceneModel*> ListModelsToDuplicate(const Scene& scene, const SelectionSet& selection);

/// Puts a copy of each right after it, and returns the copies. `how.undoAlreadyOpen` is the
/// caller's business.
SelectionSet DuplicateInScene(Scene& scene, std::span<SceneModel* const> models, Duplication how);

}  // namespace voxtrel
