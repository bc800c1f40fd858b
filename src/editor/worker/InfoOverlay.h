#pragma once

#include "editor/context/SelectionSet.h"
#include "editor/worker/PreviewScene.h"

namespace voxtrel {

class GLTextRenderer;

/// Writes what is selected, and how large it is, into the top left of the bound framebuffer.
void DrawInfoOverlay(GLTextRenderer& text, const SelectionSet& selection,
                     const SelectionTotals& totals, Int2 size);

}  // namespace voxtrel
