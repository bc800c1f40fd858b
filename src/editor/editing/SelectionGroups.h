#pragma once

/// A selection as index paths, which outlast the scene's records.

#include <span>
#include <vector>

#include "editor/context/SelectionSet.h"
#include "foundation/records/EditorMemory.h"
#include "foundation/scene/Scene.h"

namespace voxtrel {

std::vector<int32_t> GetItemPath(const Scene& scene, const SceneModel& item);

/// The deepest item that the path still reaches; null when not even its first step does.
SceneModel* FindItemByPath(const Scene& scene, std::span<const int32_t> path);

/// A material slot gives one group, for its model.
std::vector<SelectionGroup> GetSelectionGroups(const Scene& scene, const SelectionSet& selection);

/// `materialIndex` is that of the selection which gave the groups. When none of them leads to an
/// item, the scene's last top-level item is selected.
SelectionSet RestoreSelection(const Scene& scene, std::span<const SelectionGroup> groups,
                              int materialIndex);

}  // namespace voxtrel
