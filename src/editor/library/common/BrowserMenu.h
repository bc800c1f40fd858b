#pragma once

#include "editor/context/EditorContext.h"
#include "editor/library/common/SplitPanel.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {

/// Adds the entries that end the pane menu of both browsers, and shows it under the pane's right
/// corner. Carries those entries out; the id of any other, which is below 100, is returned.
int ShowBrowserMenu(KXPopupMenu& menu, KXPanel& browser, int y, SplitPanel& split,
                    EditorContext& editor);

}  // namespace voxtrel
