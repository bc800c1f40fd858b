/*
 * Keeps no scroll position of its own: the content's position is the scroll state, and the thumb
 * is worked out from it whenever it is needed. Dragging goes the other way, from the cursor to a
 * thumb start, to an offset, to the content's position. The code is written in lengths along and
 * across the bar, which `Point` and `Rect` turn into x and y for either axis.
 */
#include "ui/kx/panes/AxisScrollBar.h"

#include <algorithm>

#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/panes/ScrollThumb.h"

namespace voxtrel {

AxisScrollBar::AxisScrollBar(Axis axis, KXObject* parent, KXPanel* content, KXPoint position,
                             KXPoint size)
    : KXPanel(parent, position, size), content_(content), axis_(axis) {}

KXPoint AxisScrollBar::Point(int along, int across) const {
    return axis_ == Axis::Down ? KXPoint(across, along) : KXPoint(along, across);
}

KXRect AxisScrollBar::Rect(int along, int across, int length, int thickness) const {
    return axis_ == Axis::Down ? KXRect(across, along, thickness, length)
                               : KXRect(along, across, length, thickness);
}

// Content 500 long in a bar of 200 gives 300. It is not negative, which keeps the bounds of the
// clamp in `ScrollTo` in order.
int AxisScrollBar::Overflow() const {
    return content_ ? std::max(Along(content_->GetSize()) - Along(GetSize()), 0) : 0;
}

int AxisScrollBar::Offset() const {
    return content_ ? Along(content_->GetPosition()) : 0;
}

KXRect AxisScrollBar::GetThumb() const {
    const ScrollThumb thumb = ScrollThumb::Place(Along(GetSize()), Overflow(), Offset());
    return Rect(thumb.start, 0, thumb.length, Across(GetSize()));
}

void AxisScrollBar::ScrollTo(int offset) {
    if (content_) {
        // With an overflow of 300, offsets run from -300 to 0, so a request for -350 ends at -300.
        const int along = std::clamp(offset, -Overflow(), 0);
        if (along != Offset()) content_->SetPosition(Point(along, Across(content_->GetPosition())));
    }
    Redraw();
}

void AxisScrollBar::ScrollToThumb(int start) {
    ScrollTo(ScrollThumb::OffsetAt(Along(GetSize()), Overflow(), start));
}

void AxisScrollBar::OnMouse(KXMouse code) {
    const int cursor = Along(GetCursorPosition());
    const KXRect thumb = GetThumb();
    const int thumbStart = Along(thumb.Position()), thumbLength = Along(thumb.Size());
    // The position across the bar is fixed at 0, so a pointer that strays sideways still counts.
    const auto isOnThumb = [&] { return GetThumb().Touches(Point(cursor, 0)); };
    if (IsLeftPress(code)) {
        CaptureMouse();
        dragging_ = true;
        // A press beside the thumb brings its middle there.
        grabOffset_ = isOnThumb() ? cursor - thumbStart : thumbLength / 2;
        // With a thumb of 30 that starts at 40, a press at 50 grabs it at 10 and leaves it there.
        // A press at 100 is beside it, so it grabs at 15 and asks for a start of 85.
        ScrollToThumb(cursor - grabOffset_);
    } else if (code == KXMouse::Move) {
        if (dragging_) ScrollToThumb(cursor - grabOffset_);
        SetHover(dragging_ || isOnThumb());
    } else if (code == KXMouse::LeftUp) {
        // `dragging_` is cleared in `OnCaptureChanged`, so losing the capture in another way ends
        // the drag too.
        ReleaseMouseCapture();
    } else if (code == KXMouse::Leave) {
        SetHover(false);
    }
}

void AxisScrollBar::SetHover(bool hover) {
    if (std::exchange(thumbHover_, hover) != hover) Redraw();
}

// A black line along the bar's inner edge, then the track, and the thumb with its grip.
void AxisScrollBar::OnPaint(KXPaintContext& context) {
    using namespace scroll_look;
    const int length = Along(GetSize()), thickness = Across(GetSize());
    context.FillRect(Rect(0, 0, length, thickness), kBlack);
    // Starts one pixel across, which leaves the black line showing.
    context.FillRect(Rect(0, 1, length, thickness - 1), kTrack);

    const KXRect thumbRect = GetThumb();
    const int start = Along(thumbRect.Position()), thumbLength = Along(thumbRect.Size());
    context.FillRect(Rect(start, 1, thumbLength, thickness - 1), kThumb);
    if (thumbHover_)
        context.FillRect(Rect(start + 1, 1, thumbLength - 2, thickness - 1), kHoveredThumb);
    for (const int fromCenter : kGripLines) {
        const int along = start + thumbLength / 2 + fromCenter;
        context.DrawLine(Point(along, kGripInset), Point(along, thickness - kGripInset - 1), kGrip);
    }
}

}  // namespace voxtrel
