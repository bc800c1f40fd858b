#pragma once

#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {

class EditorContext;
struct EditedObject;

inline constexpr int kPaneHeaderHeight = 38;

/// The strip above the pages, with the icon and the name of what is edited.
void PaintPaneHeader(KXPaintContext& context, int width, EditorContext& editor,
                     const EditedObject& edited);

}  // namespace voxtrel
