#include "ui/kxsdk/core/window.h"

#include <algorithm>
#include <utility>

#include "foundation/ScopeExit.h"
#include "ui/kxsdk/core/Input.h"

namespace voxtrel::kxsdk::ui {
namespace {

widget* IfEnabled(widget* candidate) {
    return candidate && candidate->IsEnabled() ? candidate : nullptr;
}

void RaiseIfEnabled(widget* target, event_id id, event_value value = {}) {
    if (IfEnabled(target)) target->Raise(id, value);
}

widget* TopmostChildAt(const widget& parent, Point point) {
    const std::vector<widget*>& children = parent.GetChildren();
    const auto hit = std::find_if(children.rbegin(), children.rend(), [&](const widget* child) {
        return child->IsVisible() && child->GetRect().Contains(point.x, point.y);
    });
    return hit == children.rend() ? nullptr : *hit;
}

bool Touch(const Rect& a, const Rect& b) {
    return a.Right() >= b.x && a.Bottom() >= b.y && b.Right() >= a.x && b.Bottom() >= a.y;
}

}  // namespace

window::window(platform::Window* owner, const std::string& title, const Rect& rect)
    : native_(*this, owner, title, rect), ime_(*this) {
    SetSystemCursor(Cursor::Arrow);
    root_.SetName("BaseWidget");
    root_.AttachAsRoot(*this, {rect.width, rect.height});
    focus_ = &root_;
}

window::~window() {
    // Widgets and native events must not find the window half gone.
    Expire();
}

void window::Forget(const widget& gone) {
    EraseWidget(tabOrder_, gone);
    native_.StopTimers(gone);
}

// Focus

void window::SetFocusWidget(widget* target, FocusReason reason) {
    if (target == focus_.Get()) return;
    const platform::WeakRef next = target;
    if (focus_) focus_->Raise(event_id::focus_lost, reason);
    focus_ = next;
    RaiseIfEnabled(next.Get(), event_id::focus_gained, reason);
}

void window::FocusNext() {
    const size_t focusIndex = FindFocusInTabOrder();
    FocusFirstEligible(focusIndex, focusIndex, 1);
}

void window::FocusPrevious() {
    const size_t focusIndex = FindFocusInTabOrder();
    const size_t count = tabOrder_.size();
    const size_t back = count - 1;

    // The inner part of a composite control starts from its container, and so does not land on it.
    size_t from = focusIndex;
    while (!tabOrder_[from]->tabStop) {
        from = (from + back) % count;
        if (from == focusIndex) break;
    }
    FocusFirstEligible(focusIndex, from, back);
}

size_t window::FindFocusInTabOrder() {
    if (!focus_) focus_ = &root_;
    const auto found = std::ranges::find(tabOrder_, focus_.Get());
    return found == tabOrder_.end() ? 0 : size_t(found - tabOrder_.begin());
}

void window::FocusFirstEligible(size_t focusIndex, size_t from, size_t stride) {
    const size_t count = tabOrder_.size();
    for (size_t i = (from + stride) % count; i != focusIndex; i = (i + stride) % count) {
        widget* candidate = tabOrder_[i];
        if (candidate->tabStop && candidate->IsEnabled() && candidate->IsVisible()) {
            return SetFocusWidget(candidate, FocusReason::Tab);
        }
    }
}

// Input

Point GetCursorPosition(const widget& target) {
    const platform::Window& surface = target.GetWindow().GetNative().GetSurface();
    return surface.ToClient(platform::CursorPosition()) - target.ClientOrigin();
}

widget* window::WidgetAt(Point point) {
    if (!root_.IsVisible() || !root_.LocalRect().Contains(point.x, point.y)) return nullptr;
    widget* current = &root_;
    while (widget* child = TopmostChildAt(*current, point)) {
        point = point - Point{child->GetRect().x, child->GetRect().y};
        current = child;
    }
    return current;
}

widget* window::EnabledWidgetAtCursor() {
    return IfEnabled(WidgetAt(GetCursorPosition(root_)));
}

bool window::HasHandlerAtCursor(event_id id) {
    const widget* target = EnabledWidgetAtCursor();
    return target && event_bus::Instance().HasHandler(*target, id);
}

void window::RouteInput(event_id id, event_value value) {
    using enum event_id;
    switch (id) {
        case mouse_up: {
            widget* captured = IfEnabled(widget::Captured());
            return RaiseIfEnabled(captured ? captured : EnabledWidgetAtCursor(), id, value);
        }
        case mouse_down:
        case double_click: return RoutePress(id, value);
        case mouse_wheel: {
            widget* target = EnabledWidgetAtCursor();
            while (target && !target->Raise(id, value)) target = target->GetParent();
            return;
        }
        case mouse_leave: return RaiseIfEnabled(hover_.Get(), id);
        case mouse_move: return RouteMove();
        case character:
            if (value.As<char16_t>() == u'\t') return IsShiftDown() ? FocusPrevious() : FocusNext();
            [[fallthrough]];
        case key_down:
        case key_up:
        case ime: return RaiseIfEnabled(focus_.Get(), id, value);
        case resized: return root_.SetSize(value.As<Size>());
        case focus_gained:
        case focus_lost:
            RaiseIfEnabled(focus_.Get(), id);
            Raise(id);
            return;
        case files_dropped: return RaiseIfEnabled(EnabledWidgetAtCursor(), id, value);
        default: return;
    }
}

void window::RoutePress(event_id id, event_value button) {
    const platform::WeakRef target = EnabledWidgetAtCursor();
    if (!target) return;
    SetFocusWidget(target.Get(), FocusReason::Mouse);
    if (target) target->Raise(id, button);
}

void window::RouteMove() {
    if (widget* captured = IfEnabled(widget::Captured())) {
        captured->Raise(event_id::mouse_move);
        return;
    }
    widget* target = WidgetAt(GetCursorPosition(root_));
    if (target == hover_.Get()) return RaiseIfEnabled(target, event_id::mouse_move);

    RaiseIfEnabled(std::exchange(hover_, target).Get(), event_id::mouse_leave);
    RaiseIfEnabled(hover_.Get(), event_id::mouse_enter);
}

// Painting

void window::PaintWidget(widget& target, const Rect& update) {
    const Point origin = target.ClientOrigin();
    if (!target.IsVisible() || !Touch(target.LocalRect().Moved(origin.x, origin.y), update)) return;

    painter_.BeginWidget(target.GetRect());
    const ScopeExit end([this] { painter_.EndWidget(); });
    target.Raise(event_id::paint);

    const std::vector<widget*>& children = target.GetChildren();
    for (const widget* child : children) {
        if (child->shadow && child->IsVisible()) {
            painter_.DrawShadow(child->GetRect(), child->shadow->offset, child->shadow->size);
        }
    }
    for (size_t i = 0; i < children.size(); ++i) PaintWidget(*children[i], update);
}

}  // namespace voxtrel::kxsdk::ui
