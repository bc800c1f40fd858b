#pragma once

/// The rows' context menus. Each opens at the pointer, and runs what is chosen.

namespace voxtrel {

class SceneSlot;
class SceneWindow;

/// The row's item is selected; most commands are for the whole selection.
void ShowModelMenu(SceneWindow& tree, SceneSlot& row);

/// For the selection, whether or not the row's mesh is in it.
void ShowMeshMenu(SceneWindow& tree, SceneSlot& row);

/// An empty slot has none.
void ShowMaterialMenu(SceneWindow& tree, SceneSlot& row);

}  // namespace voxtrel
