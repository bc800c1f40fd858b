/*
 * Scrolls a panel sideways by moving its x position, which is the only record of how far it is
 * scrolled. Dragging, jumps and reveals all end in one clamped move, and the thumb is computed
 * afresh from the two widths and that position. Without content the offset and the overflow are
 * both 0.
 */
#include "editor/properties/view/SidewaysScrollBar.h"

#include <algorithm>

#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/panes/ScrollThumb.h"

namespace voxtrel {

SidewaysScrollBar::SidewaysScrollBar(KXObject* parent, KXPanel* content)
    : KXPanel(parent, {}, {parent->GetSize().x, kHeight}), content_(content) {}

int SidewaysScrollBar::Overflow() const {
    return content_ ? std::max(content_->GetSize().x - GetSize().x, 0) : 0;
}

KXRect SidewaysScrollBar::GetThumb() const {
    const ScrollThumb thumb = ScrollThumb::Place(GetSize().x, Overflow(), Offset());
    return {thumb.start, 0, thumb.length, GetSize().y};
}

void SidewaysScrollBar::ScrollTo(int offset) {
    if (content_) {
        // With content 900 wide and a bar of 300, x stays within -600 and 0.
        const int x = std::clamp(offset, -Overflow(), 0);
        if (x != Offset()) content_->SetPosition({x, content_->GetPosition().y});
    }
    // Redrawn even without a move, as the thumb also depends on widths that may have changed.
    Redraw();
}

void SidewaysScrollBar::Reveal(int left, int right) {
    const int view = GetSize().x;
    int offset = Offset();
    if (right + offset > view) offset = view - right;
    // Checked last, so that the left edge wins when the range is wider than the view. In a view of
    // 300 at offset 0, columns 100 to 500 first give -200 and then -100.
    if (left + offset < 0) offset = -left;
    ScrollTo(offset);
}

void SidewaysScrollBar::ScrollToThumb(int x) {
    ScrollTo(ScrollThumb::OffsetAt(GetSize().x, Overflow(), x));
}

void SidewaysScrollBar::OnMouse(KXMouse code) {
    const int x = GetCursorPosition().x;
    const auto isOnThumb = [&] { return GetThumb().Touches(x, 0); };
    if (IsLeftPress(code)) {
        CaptureMouse();
        dragging_ = true;
        // A press beside the thumb brings its middle there.
        grabOffset_ = isOnThumb() ? x - GetThumb().x : GetThumb().width / 2;
        ScrollToThumb(x - grabOffset_);
    } else if (code == KXMouse::Move) {
        if (dragging_) ScrollToThumb(x - grabOffset_);
        SetHover(dragging_ || isOnThumb());
    } else if (code == KXMouse::LeftUp) {
        // The drag flag is cleared in OnCaptureChanged, so losing the capture in another way ends
        // the drag too.
        ReleaseMouseCapture();
    } else if (code == KXMouse::Leave) {
        SetHover(false);
    }
}

void SidewaysScrollBar::SetHover(bool hover) {
    if (std::exchange(thumbHover_, hover) != hover) Redraw();
}

// The toolkit's vertical bar, turned on its side.
void SidewaysScrollBar::OnPaint(KXPaintContext& context) {
    using namespace scroll_look;
    const auto [w, h] = GetSize();
    context.FillRect({0, 0, w, h}, kBlack);
    context.FillRect({0, 1, w, h - 1}, kTrack);

    const KXRect thumb = GetThumb();
    context.FillRect({thumb.x, 1, thumb.width, h - 1}, kThumb);
    if (thumbHover_) context.FillRect({thumb.x + 1, 1, thumb.width - 2, h - 1}, kHoveredThumb);
    for (const int fromCenter : kGripLines) {
        const int x = thumb.x + thumb.width / 2 + fromCenter;
        context.DrawLine({x, kGripInset}, {x, h - kGripInset - 1}, kGrip);
    }
}

}  // namespace voxtrel
