#include "ui/kxsdk/core/native_window.h"

#include <algorithm>
#include <utility>

#include "foundation/ScopeExit.h"
#include "foundation/text/Text.h"
#include "platform/system/FileSystem.h"
#include "platform/window/Input.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr double kWheelScale = 0.5;

Button ToButton(platform::MouseButton button) {
    if (button == platform::MouseButton::Left) return Button::Left;
    return button == platform::MouseButton::Right ? Button::Right : Button::Middle;
}

}  // namespace

native_window::native_window(window& window, platform::Window* owner, const std::string& title,
                             const Rect& rect)
    : surface_(*this, {.owner = owner,
                       .position = {rect.x, rect.y},
                       .size = {rect.width, rect.height},
                       .title = title,
                       .resizable = true,
                       .doubleClicks = true}) {
    surface_.AcceptDrops();
    // Set last: events of the surface's making have nowhere to go yet.
    window_ = &window;
}

void native_window::RunModal() {
    if (!platform::CanShowWindows()) return;
    // An owner that another run has disabled is that run's to enable.
    if (platform::Window* owner = surface_.Owner(); owner && owner->IsEnabled()) {
        disabledOwner_ = owner;
        owner->Enable(false);
    }
    const ScopeExit end([this] { EndModal(); });
    running_ = true;
    surface_.Show(true);
    platform::RunModal(surface_, [this] { return running_; });
}

void native_window::EndModal() {
    running_ = false;
    if (const auto owner = std::exchange(disabledOwner_, {})) {
        owner->Enable(true);
        owner->SetFocus();
    }
    if (surface_.IsVisible()) surface_.Show(false);
}

void native_window::StartTimer(widget& owner, int intervalMs) {
    const uint32_t id = ++lastTimerId_;
    OwnedTimer& entry = timers_[id];
    entry.owner = &owner;
    entry.timer.Start(intervalMs, [&owner] { owner.Raise(event_id::timer, widget::kTimerKey); });
}

void native_window::StopTimer(const widget& owner) {
    const auto oldest = std::ranges::find(timers_, &owner, [](const auto& entry) {
        return static_cast<const widget*>(entry.second.owner);
    });
    if (oldest != timers_.end()) timers_.erase(oldest);
}

void native_window::StopTimers(const widget& owner) {
    std::erase_if(timers_, [&](const auto& entry) { return entry.second.owner == &owner; });
}

bool native_window::OnEvent(const platform::Event& event) {
    if (!window_) return false;
    window& target = *window_.Get();
    const Button button = ToButton(event.button);

    using enum platform::EventType;
    switch (event.type) {
        case Paint: OnPaint(*event.painter, event.area); break;
        case Resized: target.RouteInput(event_id::resized, surface_.ClientSize()); break;
        case Close: EndModal(); break;
        case FocusGained: target.RouteInput(event_id::focus_gained); break;
        case FocusLost: target.RouteInput(event_id::focus_lost); break;

        case MouseMove: OnMouseMove(); break;
        case MouseLeave:
            mouseInside_ = false;
            target.RouteInput(event_id::mouse_leave);
            break;
        case MouseDown: target.RouteInput(event_id::mouse_down, button); break;
        case MouseUp: target.RouteInput(event_id::mouse_up, button); break;
        case DoubleClick: {
            const bool wanted = target.HasHandlerAtCursor(event_id::double_click);
            target.RouteInput(wanted ? event_id::double_click : event_id::mouse_down, button);
            break;
        }
        case Wheel: target.RouteInput(event_id::mouse_wheel, event.value * kWheelScale); break;
        case CaptureLost: OnCaptureLost(); break;
        case DragOver: return target.HasHandlerAtCursor(event_id::files_dropped);
        case Drop: OnDrop(event.paths); break;

        case KeyDown: target.RouteInput(event_id::key_down, event.value); break;
        case KeyUp: target.RouteInput(event_id::key_up, event.value); break;
        case Character: OnCharacter(char32_t(event.value)); break;
        case Composition: target.GetImeState().OnComposition(event.text, event.value); break;
        case CompositionEnd: target.GetImeState().OnCompositionEnd(event.text); break;
        default: return false;
    }
    return true;
}

void native_window::OnPaint(platform::Painter& target, const Rect& update) {
    window_->GetPainter().SetTarget(&target);
    const ScopeExit end([this] { window_->GetPainter().SetTarget(nullptr); });
    window_->PaintWidget(window_->GetRoot(), update);
}

void native_window::OnMouseMove() {
    // The first move only tells that the pointer has come in.
    if (std::exchange(mouseInside_, true)) window_->RouteInput(event_id::mouse_move);
}

void native_window::OnCaptureLost() {
    const platform::WeakRef holder = widget::Captured();
    if (!holder) return;
    // The real release will go elsewhere, and the drag would never end.
    holder->Raise(event_id::mouse_up, Button::Left);
    if (holder) holder->ReleaseMouse();
}

void native_window::OnCharacter(char32_t codePoint) {
    std::string text;
    AppendUtf8(text, codePoint);
    const platform::WeakRef target = window_;
    for (const char16_t unit : Utf8ToWide(text)) {
        if (target) target->RouteInput(event_id::character, unit);
    }
}

void native_window::OnDrop(std::span<const std::string> paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        const auto info = platform::GetFileInfo(path);
        if (info && !info->isFolder) files.push_back(path);
    }
    window_->RouteInput(event_id::files_dropped, &std::as_const(files));
}

}  // namespace voxtrel::kxsdk::ui
