#pragma once

#include "ui/kx/panes/AxisScrollBar.h"

namespace voxtrel {

/// A horizontal scroll bar under a view whose content is wider than the view. It moves the
/// content, a plain panel inside the view, whose x runs from 0, at the left, to the bar's width
/// less the content's; the bar is as wide as the view.
class SidewaysScrollBar : public AxisScrollBar {
public:
    static constexpr int kHeight = 17;

    SidewaysScrollBar(KXObject* parent, KXPanel* content);

    void ScrollBy(int pixels) { ScrollTo(Offset() + pixels); }
    /// Scrolls as little as it takes to show the content's columns from `left` to `right`, or as
    /// many of them as fit, from the left.
    void Reveal(int left, int right);
};

}  // namespace voxtrel
