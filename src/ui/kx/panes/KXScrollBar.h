#pragma once

#include "platform/window/IdleReport.h"
#include "ui/kx/core/KXPanel.h"
#include "ui/kx/core/KXTimer.h"

namespace voxtrel {

/// A vertical scroll bar that moves a content panel: the y of the panel's position runs from 0, at
/// the top, to the bar's height less the panel's. Whoever resizes the content redraws the bar,
/// which then also brings a position that no longer fits back into that range.
class KXScrollBar : public KXPanel {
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
    /// Jumps to an offset, or as near as it can.
    void ScrollTo(int offset);
    void ScrollToThumb(int y);

    KXRect GetThumb() const;

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnCaptureChanged() override { dragging_ = false; }
    void OnTimer(int id) override;
    void OnUserMessage(int value) override;

private:
    /// How much taller the content is than the bar; 0 when it fits.
    int Overflow() const;
    int Offset() const { return content_ ? content_->GetPosition().y : 0; }
    void SetHover(bool hover);

    KXRef<KXPanel> content_;
    KXTimer smoothTimer_;
    platform::BusySign scrolling_{[this] { return smoothTimer_.IsRunning(); }};
    int pendingScroll_ = 0;
    int grabOffset_ = 0;
    bool dragging_ = false;
    bool thumbHover_ = false;
};

}  // namespace voxtrel
