#pragma once

#include "platform/window/IdleReport.h"
#include "ui/kx/core/KXTimer.h"
#include "ui/kx/panes/AxisScrollBar.h"

namespace voxtrel {

/// A vertical scroll bar that moves a content panel: the y of the panel's position runs from 0, at
/// the top, to the bar's height less the panel's. Whoever resizes the content redraws the bar,
/// which then also brings a position that no longer fits back into that range.
class KXScrollBar : public AxisScrollBar {
public:
    static constexpr int kWidth = 17;

    /// As tall as its parent. With `markScrolled` the content becomes scrolled content (see
    /// KXPanel); without, its window is moved inside a parent that clips it.
    KXScrollBar(KXObject* parent, KXPanel* content, KXPoint position = {},
                bool markScrolled = true);

    void SetContent(KXPanel* content);

    /// Scrolls smoothly; positive is toward the top.
    void ScrollBy(int pixels);
    /// Scrolls smoothly by the value of a wheel's KXInputEvent: 70 pixels a notch.
    void ScrollByWheel(int delta) { ScrollBy(delta / 12); }
    /// Takes one step of the smooth scrolling that is still to do.
    void ScrollStep();

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnTimer(int id) override;
    void OnUserMessage(int value) override;

private:
    KXTimer smoothTimer_;
    platform::BusySign scrolling_{[this] { return smoothTimer_.IsRunning(); }};
    int pendingScroll_ = 0;
};

}  // namespace voxtrel
