#pragma once

#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

class EditorContext;
class KXMenuBar;
class Workspace;

/// "File", "Window" and "Help".
void AddMenus(KXMenuBar& bar);

/// Shows one of them at a point of the window, and runs what is chosen.
void RunMenu(EditorContext& editor, Workspace& workspace, int menuIndex, KXPoint position);

}  // namespace voxtrel
