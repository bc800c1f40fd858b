#pragma once

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

// The look of the editor's plain dialogs: a dark page, a footer band along the bottom, and a
// Close button at the footer's right. For the UI thread, as every window.

inline constexpr KXColor kDialogPage = HexColor(0xff141211);
inline constexpr KXColor kDialogFooter = HexColor(0xff0b0b0a);
inline constexpr int kDialogFooterHeight = 50;

/// The footer band of a dialog of this client size.
constexpr KXRect DialogFooter(KXPoint clientSize) {
    return {0, clientSize.y - kDialogFooterHeight, clientSize.x, kDialogFooterHeight};
}

/// Adds the footer's Close button, which closes `dialog`.
void AddCloseButton(KXWindow& dialog, KXPoint clientSize);

}  // namespace voxtrel
