#pragma once

#include "ui/kx/core/KXObject.h"

/// What the toolkit's controls have in common.
namespace voxtrel {

inline constexpr KXColor kControlBackground{30, 31, 34};
inline constexpr KXColor kUnboundText{131, 132, 133};
inline constexpr KXColor kEntryFrame{160, 240, 252};

/// Keeps a control's hover flag, and redraws the control when it changes.
inline void TrackHover(KXObject& control, KXMouse code, bool& hover) {
    if (code != KXMouse::Enter && code != KXMouse::Leave) return;
    hover = code == KXMouse::Enter;
    control.Redraw();
}

}  // namespace voxtrel
