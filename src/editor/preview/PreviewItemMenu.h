#pragma once

#include "editor/context/SelectionSet.h"
#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

class EditorContext;

/// Shows the menu for what was right-clicked in the preview, at a point of `owner`, and runs the
/// command chosen. The selection is a copy, since frames are delivered while the menu is open.
void RunPreviewItemMenu(KXObject& owner, EditorContext& editor, SelectionSet selection,
                        KXPoint point);

}  // namespace voxtrel
