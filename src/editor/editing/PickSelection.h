#pragma once

#include <optional>

#include "editor/context/UIModel.h"

namespace voxtrel {

/// A pick in terms of the scene.
struct PickedMesh {
    SceneModel* model = nullptr;
    int mesh = 0;
    int slot = SelectionSet::kNone;
};

/// Nothing when no model in or below `root` has the mesh any more.
std::optional<PickedMesh> FindPickedMesh(SceneModel* root, const PickResult& pick);

/// How much of what lies under the pointer a click selects.
enum class PickDepth { Model, Mesh, MaterialSlot };

/// The selection after a click. With `toggle` a model or mesh joins the selection or leaves it.
SelectionSet SelectByClick(SelectionSet selection, const PickedMesh& picked, PickDepth depth,
                           bool toggle);

}  // namespace voxtrel
