#pragma once

/// The scene tree's own menus. Points are in the pane's client coordinates.

#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

class KXMenuBar;
class SceneWindow;

void AddTreeMenus(KXMenuBar& bar);
void RunTreeMenu(SceneWindow& tree, int menuIndex, KXPoint point);

/// That of the button in the pane's corner.
void RunTreeOptionsMenu(SceneWindow& tree, KXPoint point);

/// That of the space below the rows.
void RunTreeBackgroundMenu(SceneWindow& tree);

}  // namespace voxtrel
