#pragma once

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// A horizontal scroll bar under a view whose content is wider than the view. It moves the
/// content, a plain panel inside the view, whose x runs from 0, at the left, to the bar's width
/// less the content's; the bar is as wide as the view.
class SidewaysScrollBar : public KXPanel {
public:
    static constexpr int kHeight = 17;

    SidewaysScrollBar(KXObject* parent, KXPanel* content);

    /// How much wider the content is than the bar; 0 when it fits.
    int Overflow() const;
    /// Jumps to an offset (0 or less), or as near as it can.
    void ScrollTo(int offset);
    void ScrollBy(int pixels) { ScrollTo(Offset() + pixels); }
    /// Scrolls as little as it takes to show the content's columns from `left` to `right`, or as
    /// many of them as fit, from the left.
    void Reveal(int left, int right);
    int Offset() const { return content_ ? content_->GetPosition().x : 0; }

    KXRect GetThumb() const;

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnCaptureChanged() override { dragging_ = false; }

private:
    void ScrollToThumb(int x);
    void SetHover(bool hover);

    KXRef<KXPanel> content_;
    int grabOffset_ = 0;
    bool dragging_ = false;
    bool thumbHover_ = false;
};

}  // namespace voxtrel
