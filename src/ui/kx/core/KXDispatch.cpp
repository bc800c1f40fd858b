// The half of KXObject that turns a window's events into calls of its handlers, and keeps deleted
// objects in memory until those have returned.

#include <algorithm>
#include <optional>
#include <ranges>

#include "platform/window/EventLoop.h"
#include "platform/window/Window.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXObject.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

using platform::EventType;

constexpr int kWheelScale = 7;

std::vector<KXRef<KXObject>> inputHooks;
/// The object that saw the last left press, until the next left release anywhere.
KXRef<KXObject> leftPressed;

std::optional<KXMouse> MouseCode(const platform::Event& event) {
    // The codes of a button are three in a row: down, up, double click.
    const auto ofButton = [&](KXMouse left) { return KXMouse(int(left) + 3 * int(event.button)); };
    switch (event.type) {
        case EventType::MouseMove: return KXMouse::Move;
        case EventType::MouseDown: return ofButton(KXMouse::LeftDown);
        case EventType::MouseUp: return ofButton(KXMouse::LeftUp);
        case EventType::DoubleClick: return ofButton(KXMouse::LeftDoubleClick);
        case EventType::Wheel: return KXMouse::Wheel;
        case EventType::SideWheel: return KXMouse::SideWheel;
        case EventType::MouseLeave: return KXMouse::Leave;
        default: return std::nullopt;
    }
}

std::optional<KXInputEvent> InputEvent(KXObject* target, const platform::Event& event) {
    if (const std::optional<KXMouse> code = MouseCode(event)) {
        return KXInputEvent{target,
                            *code == KXMouse::SideWheel ? KXInput::SideWheel : KXInput(*code),
                            event.value * kWheelScale};
    }
    switch (event.type) {
        case EventType::KeyDown: return KXInputEvent{target, KXInput::KeyDown, event.value};
        case EventType::KeyUp: return KXInputEvent{target, KXInput::KeyUp, event.value};
        case EventType::Character:
        case EventType::AltCharacter: return KXInputEvent{target, KXInput::Character, event.value};
        default: return std::nullopt;
    }
}

}  // namespace

/// Counts the handlers that are running, and frees deleted objects from the event loop once there
/// are none.
class KXObject::DispatchScope {
public:
    DispatchScope() { ++depth_; }
    ~DispatchScope() {
        if (--depth_ == 0) ScheduleSweep();
    }

    static void NoteDeletedChildOf(KXObject& parent) {
        if (parents_.empty() || parents_.back().Get() != &parent) parents_.emplace_back(&parent);
    }

private:
    static void ScheduleSweep() {
        if (parents_.empty() || std::exchange(scheduled_, true)) return;
        platform::PostTask([] {
            scheduled_ = false;
            if (depth_ > 0) return;
            const DispatchScope scope;
            for (const KXRef<KXObject>& parent : std::exchange(parents_, {})) {
                if (parent) parent->FreeDeletedChildren();
            }
        });
    }

    static inline int depth_ = 0;
    static inline bool scheduled_ = false;
    static inline std::vector<KXRef<KXObject>> parents_;
};

void KXObject::Delete() {
    if (std::exchange(deleted_, true)) return;
    const DispatchScope scope;
    if (parent_) {
        std::erase(parent_->children_, this);
        DispatchScope::NoteDeletedChildOf(*parent_);
    }
    Destroy();

    const auto expire = [](const auto& self, KXObject& object) -> void {
        object.Expire();
        for (KXObject* child : object.children_) self(self, *child);
    };
    expire(expire, *this);
    // The parent may go first if it does not own this object.
    const auto isThis = [this](const auto& owned) { return owned.get() == this; };
    if (parent_ && std::ranges::none_of(parent_->owned_ | std::views::reverse, isThis))
        parent_ = nullptr;
}

void KXObject::FreeDeletedChildren() {
    // Moved out first, since their destructors may add or delete children.
    std::vector<std::unique_ptr<KXObject>> deleted;
    for (std::unique_ptr<KXObject>& child : owned_) {
        if (child->deleted_) deleted.push_back(std::move(child));
    }
    std::erase(owned_, nullptr);
}

void KXObject::AddGlobalInputHook() {
    std::erase_if(inputHooks, [](const KXRef<KXObject>& hook) { return !hook; });
    inputHooks.emplace_back(this);
}

bool KXObject::RunInputHooks(const platform::Event& event) {
    std::optional<KXInputEvent> input = InputEvent(this, event);
    if (!input) return true;

    const KXRef<KXObject> self = this;
    const std::vector<KXRef<KXObject>> hooks = inputHooks;
    for (const KXRef<KXObject>& hook : hooks | std::views::reverse) {
        if (hook && hook->IsEnabled()) hook->OnGlobalInput(*input);
        if (!input->proceed || !self || destroyed_) return false;
    }
    return true;
}

bool KXObject::OnEvent(const platform::Event& event) {
    if (destroyed_) return false;
    const DispatchScope scope;
    return RunInputHooks(event) && HandleMessage(event);
}

void KXObject::DispatchTimer(int id) {
    if (destroyed_) return;
    const DispatchScope scope;
    OnTimer(id);
}

bool KXObject::HandleMessage(const platform::Event& event) {
    if (const std::optional<KXMouse> code = MouseCode(event)) {
        HandleMouse(*code);
        return true;
    }
    switch (event.type) {
        case EventType::Character: return OnChar(event.value);
        case EventType::Drop: return !event.paths.empty() && OnDropFile(event.paths.front());
        case EventType::Resized: HandleResize(); break;
        case EventType::FocusGained: OnSetFocus(); break;
        case EventType::FocusLost: OnKillFocus(); break;
        case EventType::CaptureLost: OnCaptureChanged(); break;
        case EventType::User: OnUserMessage(event.value); break;
        case EventType::Activated:
            if (!std::exchange(activated_, true)) OnFirstActivate();
            break;
        case EventType::Paint: {
            KXPaintContext context(*event.painter, event.area, scrollOffset_);
            OnPaint(context);
            break;
        }
        default: break;
    }
    return true;
}

void KXObject::HandleResize() {
    Redraw();
    // A child that it resizes may replace the layout.
    if (const std::shared_ptr<const KXLayout> layout = layout_) layout->Apply(GetSize());
    ApplyAnchors(GetSize());
    OnSize();
}

void KXObject::HandleMouse(KXMouse code) {
    const KXRef<KXObject> self = this;
    const auto gone = [&] { return !self || destroyed_; };

    // Leaving keeps the press, so that a press, a way out and back, and a release still click.
    if (code == KXMouse::Leave) {
        mouseInside_ = false;
        return OnMouse(code);
    }
    if (code == KXMouse::Move && !std::exchange(mouseInside_, true)) {
        SetCursorShape(KXCursor::Arrow);
        OnMouse(KXMouse::Enter);
    }
    if (code == KXMouse::LeftDown && window_) window_->SetFocus();
    if (gone()) return;

    // A release is a click only on the object that saw the press, or that has taken the mouse.
    // The second press of a double click is no press here, so a double click is one click.
    if (code == KXMouse::LeftDown) leftPressed = this;
    if (code == KXMouse::LeftUp && std::exchange(leftPressed, {}).Get() != this &&
        !HasMouseCapture())
        return;

    OnMouse(code);
    if (gone() || !clickCallback_) return;
    const ClickCallback callback = clickCallback_;  // It may replace itself.
    callback(code);
}

}  // namespace voxtrel
