#pragma once

#include "editor/editing/ShortcutTable.h"

namespace voxtrel {

class EditorContext;

/// False when the key is left to the control that has the keyboard.
bool RunShortcutAction(EditorContext& editor, ShortcutAction action);

}  // namespace voxtrel
