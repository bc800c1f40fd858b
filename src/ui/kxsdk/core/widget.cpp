#include "ui/kxsdk/core/widget.h"

#include <algorithm>
#include <utility>

#include "platform/window/Input.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {
namespace {

widget* capturedWidget = nullptr;

void Anchor(int& start, int& length, std::optional<int> before, std::optional<int> after,
            int parentLength) {
    if (before) start = *before;
    if (before && after) {
        length = parentLength - *after - start;
    } else if (after) {
        start = parentLength - *after - length;
    }
}

}  // namespace

void EraseWidget(std::vector<widget*>& list, const widget& entry) {
    const auto found = std::find(list.rbegin(), list.rend(), &entry);
    if (found != list.rend()) list.erase(std::next(found).base());
}

widget::~widget() {
    Expire();
    ReleaseMouse();
    if (window_) window_->Forget(*this);
    if (parent_) parent_->RemoveChild(*this);
    for (widget* child : children_) child->parent_ = nullptr;
}

// The tree

void widget::Create(widget& parent, const Rect& rect) {
    window_ = parent.window_;
    parent_ = &parent;
    Place(rect);
    parent.AddChild(*this);
    Raise(event_id::created);
}

void widget::AttachAsRoot(window& window, Size size) {
    window_ = &window;
    Place({0, 0, size.width, size.height});
    Raise(event_id::created);
}

void widget::Place(const Rect& rect) {
    rect_ = rect;
    SetEnabled(true);
    SetVisible(true);
    window_->tabOrder_.push_back(this);
    placed_ = true;
}

void widget::AddChild(widget& child) {
    child.parent_ = this;
    child.Propagate(&widget::enabled_, enabled_.own);
    child.Propagate(&widget::visible_, visible_.own);
    children_.push_back(&child);
    Raise(event_id::child_added, &child);
}

void widget::RemoveChild(widget& child) {
    EraseWidget(children_, child);
    child.parent_ = nullptr;
    child.Propagate(&widget::enabled_, true);
    child.Propagate(&widget::visible_, true);
    Raise(event_id::child_removed, &child);
}

window& widget::GetWindow() const {
    return *window_.Get();
}

painter& widget::GetPainter() const {
    return window_->GetPainter();
}

// Geometry

void widget::SetRect(const Rect& rect) {
    const Rect old = std::exchange(rect_, rect);
    if (!placed_) return;

    if (const Size oldSize{old.width, old.height}; oldSize != Size{rect_.width, rect_.height}) {
        Raise(event_id::resized, oldSize);
        // By index, here and below: a handler may add or remove children.
        for (size_t i = 0; i < children_.size(); ++i) {
            const platform::WeakRef child = children_[i];
            child->Raise(event_id::parent_resized, oldSize);
            if (child) child->ApplyAnchors({rect_.width, rect_.height});
        }
    }
    if (const Point oldPosition{old.x, old.y}; oldPosition != Point{rect_.x, rect_.y}) {
        Raise(event_id::moved, oldPosition);
        for (size_t i = 0; i < children_.size(); ++i) {
            children_[i]->Raise(event_id::parent_moved, oldPosition);
        }
    }
    if (old != rect_) InvalidateInParent(old);
    Invalidate();
}

void widget::SetPosition(Point position) {
    SetRect({position.x, position.y, rect_.width, rect_.height});
}

void widget::SetSize(Size size) {
    SetRect({rect_.x, rect_.y, size.width, size.height});
}

Point widget::ClientOrigin() const {
    const Point position{rect_.x, rect_.y};
    return parent_ ? parent_->ClientOrigin() + position : position;
}

void widget::ApplyAnchors(Size parentSize) {
    Anchor(rect_.x, rect_.width, anchors.left, anchors.right, parentSize.width);
    Anchor(rect_.y, rect_.height, anchors.top, anchors.bottom, parentSize.height);
    Invalidate();
}

// State

void widget::SetColor(Color color) {
    color_ = color;
    Raise(event_id::color_changed);
    if (IsVisible()) Invalidate();
}

void widget::SetEnabled(bool on) {
    if (on != enabled_.own) SetOwnFlag(&widget::enabled_, on);
}

void widget::SetVisible(bool on) {
    if (on == visible_.own) return;
    Raise(on ? event_id::shown : event_id::hidden);
    SetOwnFlag(&widget::visible_, on);
}

void widget::SetOwnFlag(InheritedFlag widget::*flag, bool on) {
    (this->*flag).own = on;
    for (widget* child : children_) child->Propagate(flag, on);
    Invalidate();
}

void widget::Propagate(InheritedFlag widget::*flag, bool value) {
    (this->*flag).inherited = value;
    for (widget* child : children_) child->Propagate(flag, value && (this->*flag).own);
}

bool widget::HasFocus() const {
    return window_ && window_->GetFocusWidget() == this;
}

// Services of the window

void widget::Invalidate() {
    InvalidateInParent(rect_);
}

void widget::InvalidateInParent(const Rect& area) {
    if (!window_) return;
    const Point origin = parent_ ? parent_->ClientOrigin() : Point{};
    window_->GetNative().GetSurface().Invalidate(area.Moved(origin.x, origin.y));
}

void widget::StartTimer(int intervalMs) {
    window_->GetNative().StartTimer(*this, intervalMs);
}

void widget::StopTimer() {
    window_->GetNative().StopTimer(*this);
}

void widget::CaptureMouse() {
    window_->GetNative().GetSurface().SetCapture();
    capturedWidget = this;
}

void widget::ReleaseMouse() {
    if (!HasCapture()) return;
    capturedWidget = nullptr;
    if (window_ && window_->GetNative().GetSurface().HasCapture()) platform::ReleaseCapture();
}

widget* widget::Captured() {
    return capturedWidget;
}

}  // namespace voxtrel::kxsdk::ui
