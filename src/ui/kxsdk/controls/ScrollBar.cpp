#include "ui/kxsdk/controls/ScrollBar.h"

#include <algorithm>

#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr Color kTrack{0.067f, 0.071f, 0.078f};
constexpr Color kThumb{0.145f, 0.149f, 0.165f};
constexpr Color kArrowButton{0.22f, 0.235f, 0.251f};
constexpr Stroke kGrip{.color{0.314f, 0.314f, 0.314f}};
constexpr Stroke kArrowButtonEdge{.color{0.325f, 0.325f, 0.325f}};
constexpr int kGripSpacing = 3;
constexpr int kGripInset = 4;
constexpr Size kArrowSize{8, 4};

}  // namespace

ScrollBar::ScrollBar(Orientation orientation) : orientation_(orientation) {
    Subscribe(event_id::created, this, &ScrollBar::OnCreated);
}

void ScrollBar::OnCreated() {
    Subscribe(event_id::paint, this, &ScrollBar::OnPaint);
    Subscribe(event_id::mouse_down, this, &ScrollBar::OnMouseDown);
    Subscribe(event_id::mouse_up, this, &ScrollBar::OnMouseUp);
    Subscribe(event_id::mouse_move, this, &ScrollBar::OnMouseMove);
    Subscribe(event_id::mouse_wheel, this, &ScrollBar::OnWheel);
    Subscribe(event_id::resized, this, &ScrollBar::UpdateThumb);
    arrowPicture_.LoadFromMemory(FindKxsdkPicture("scroll_arrows.png"));
    UpdateThumb();
}

void ScrollBar::SetContent(widget& content) {
    content_ = &content;
    ScrollTo(0, true);
    content.Subscribe(event_id::resized, this, &ScrollBar::UpdateThumb);
    content.Subscribe(event_id::moved, this, &ScrollBar::UpdateThumb);
    content.Subscribe(event_id::mouse_wheel, this, &ScrollBar::OnWheel);
    content.GetParent()->Subscribe(event_id::resized, this, &ScrollBar::UpdateThumb);
    UpdateThumb();
}

// Geometry

Rect ScrollBar::Upright(const Rect& rect) const {
    if (orientation_ == Orientation::Vertical) return rect;
    return {rect.y, rect.x, rect.height, rect.width};
}

Point ScrollBar::Upright(Point point) const {
    return orientation_ == Orientation::Vertical ? point : Point{point.y, point.x};
}

Rect ScrollBar::ArrowRect(bool first) const {
    if (!showArrows) return {};
    const Rect bar = Upright(LocalRect());
    return Upright(Rect{0, first ? 0 : bar.height - bar.width, bar.width, bar.width});
}

int ScrollBar::Offset() const {
    return content_ ? -Upright(content_->GetRect()).y : 0;
}

void ScrollBar::UpdateThumb() {
    range_ = 0;
    if (content_) {
        const int viewport = Upright(content_->GetParent()->GetRect()).height;
        range_ = std::max(Upright(content_->GetRect()).height - viewport, 0);
    }
    // The content has shrunk or the viewport has grown, and left a gap at the end.
    if (Offset() > range_) ScrollTo(range_, true);

    const Rect bar = Upright(LocalRect());
    const int arrow = showArrows ? bar.width : 0;
    const int track = bar.height - 2 * arrow;
    const int length = std::max(track - range_, bar.width);
    ratio_ = range_ > 0 ? float(track - length) / float(range_) : 0;
    thumbRect_ = Upright(Rect{0, arrow + ThumbTravel(), bar.width, length});
    Invalidate();
}

// Scrolling

void ScrollBar::ScrollTo(int offset, bool exact) {
    if (!content_) return;
    if (!exact && step > 0) offset -= offset % step;
    Rect placed = Upright(content_->GetRect());
    placed.y = -std::clamp(offset, 0, range_);
    content_->SetRect(Upright(placed));
}

void ScrollBar::ScrollBy(int delta) {
    ScrollTo(Offset() - delta, true);
}

void ScrollBar::ScrollThumbTo(int travel, bool exact) {
    if (ratio_ > 0) ScrollTo(int(float(travel) / ratio_), exact);
}

void ScrollBar::OnMouseDown(Button button) {
    if (button != Button::Left) return;
    const Point cursor = GetCursorPosition(*this);
    const int along = Upright(cursor).y;
    if (thumbRect_.Touches(cursor.x, cursor.y)) {
        dragOrigin_ = along - ThumbTravel();
        return CaptureMouse();
    }
    // The arrows act on release.
    for (const bool first : {true, false}) {
        if (ArrowRect(first).Contains(cursor.x, cursor.y)) return;
    }
    const Rect thumb = Upright(thumbRect_);
    ScrollThumbTo(along < thumb.y ? along : along - thumb.height, true);
}

void ScrollBar::OnMouseMove() {
    if (HasCapture()) ScrollThumbTo(Upright(GetCursorPosition(*this)).y - dragOrigin_, false);
}

void ScrollBar::OnMouseUp(Button button) {
    if (button != Button::Left) return;
    if (HasCapture()) return ReleaseMouse();
    if (!showArrows) return;

    const Point cursor = GetCursorPosition(*this);
    if (ArrowRect(true).Touches(cursor.x, cursor.y)) {
        ScrollBy(step);
    } else if (ArrowRect(false).Touches(cursor.x, cursor.y)) {
        ScrollBy(-step);
    }
}

// Painting

void ScrollBar::OnPaint() {
    DrawTrack(LocalRect());
    DrawThumb(thumbRect_);
    if (!showArrows) return;
    for (const bool first : {true, false}) DrawArrow(ArrowRect(first), first);
}

void ScrollBar::DrawTrack(const Rect& track) {
    GetPainter().FillRect(track, kTrack);
}

void ScrollBar::DrawThumb(const Rect& thumb) {
    GetPainter().FillRect(thumb, kThumb);
    const Rect upright = Upright(thumb);
    for (const int shift : {-kGripSpacing, 0, kGripSpacing}) {
        const int y = upright.y + upright.height / 2 + shift;
        GetPainter().DrawLine(Upright(Point{kGripInset, y}),
                              Upright(Point{upright.width - kGripInset, y}), kGrip);
    }
}

void ScrollBar::DrawArrow(const Rect& button, bool first) {
    painter& painter = GetPainter();
    const Rect upright = Upright(button);
    painter.FillRect(button, kArrowButton);
    painter.DrawLine({button.x, button.y}, Upright(Point{upright.Right(), upright.y}),
                     kArrowButtonEdge);
    if (!arrowPicture_.IsLoaded()) return;

    const Point corner{upright.x + upright.width / 2 - kArrowSize.width / 2,
                       upright.y + upright.height / 2 - kArrowSize.height / 2};
    const Rect half{0, first ? 0 : kArrowSize.height, kArrowSize.width, kArrowSize.height};
    painter.DrawImagePart(Upright(corner), arrowPicture_, Upright(half));
}

}  // namespace voxtrel::kxsdk::ui
