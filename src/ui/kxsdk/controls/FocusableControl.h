#pragma once

#include "ui/kxsdk/core/widget.h"

namespace voxtrel::kxsdk::ui {

/// A tab stop whose look follows the pointer and the keyboard focus.
class FocusableControl : public widget {
protected:
    FocusableControl() {
        tabStop = true;
        Subscribe(event_id::mouse_enter, [this] { OnHoverChanged(true); });
        Subscribe(event_id::mouse_leave, [this] { OnHoverChanged(false); });
        Subscribe(event_id::focus_gained, [this] { Invalidate(); });
        Subscribe(event_id::focus_lost, [this] { Invalidate(); });
    }

    bool IsHovered() const { return hovered_; }

private:
    void OnHoverChanged(bool hovered) {
        hovered_ = hovered;
        Invalidate();
    }

    bool hovered_ = false;
};

}  // namespace voxtrel::kxsdk::ui
