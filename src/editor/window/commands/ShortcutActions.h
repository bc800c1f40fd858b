#pragma once

#include "editor/editing/ShortcutTable.h"

namespace voxtrel {

class EditorContext;

/// Does nothing while the control that has the keyboard keeps the action from running.
void RunShortcutAction(EditorContext& editor, ShortcutAction action);

}  // namespace voxtrel
