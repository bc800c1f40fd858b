#pragma once

/// Moving and grouping items. `items` are always in the order of their rows, the top one first, and
/// none lies inside another.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "editor/scenetree/edits/RowGeometry.h"

namespace voxtrel {

/// Where dropped items go.
struct DropPlace {
    enum Kind { TreeTop, TreeBottom, Into, Above, Below };

    Kind kind;
    SceneModel* item = nullptr;  ///< For the last three kinds.
};

/// The items of the model rows, less those inside another of them.
std::vector<SceneModel*> CollectOutermostItems(std::span<const RowKey> rows);

/// Nothing when the items would land on or inside themselves.
std::optional<DropPlace> FindDropPlace(const RowGeometry& rows, KXPoint point,
                                       std::span<SceneModel* const> items);

/// They keep their places in the world. One that `place` refers to stays where it is.
void MoveItems(Scene& scene, std::span<SceneModel* const> items, const DropPlace& place);

/// The folder ends up where the last item was. With `takePlacement` a single item hands its
/// position, rotation and anchor over to it.
SceneModel& GroupIntoNewFolder(Scene& scene, std::span<SceneModel* const> items,
                               bool takePlacement);

/// Adds an empty folder to the nearest one from `near` upwards, or else to the top level.
SceneModel& AddGroupFolder(Scene& scene, SceneModel* near);

}  // namespace voxtrel
