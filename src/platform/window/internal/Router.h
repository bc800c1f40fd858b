#pragma once

#include <bitset>
#include <optional>

#include "platform/window/Input.h"
#include "platform/window/Window.h"

namespace voxtrel::platform {

/// Decides which window an input goes to. It owns the focus, the capture and the polled state of
/// the devices; Qt only tells it what the devices did.
class Router {
public:
    static Router& Get();

    // What the devices did. `source` is the top-level window that the system says is under the
    // pointer, when it knows.
    void OnPointerMoved(Point screen, Window* source = nullptr);
    void OnPointerLeft(Point screen);
    void OnButtonDown(MouseButton button, int64_t timeMs);
    void OnButtonUp(MouseButton button);
    void OnWheel(EventType wheel, int delta);
    /// Modifiers come as their left or right key.
    void OnKeyDown(int virtualKey, std::u32string_view text);
    void OnKeyUp(int virtualKey);
    void OnModifiers(bool shift, bool control, bool alt);
    void OnComposition(std::string_view pending, std::optional<int> caret,
                       std::string_view committed);
    bool OnDragOver(Point screen, Window* source = nullptr);
    bool OnDrop(std::span<const std::string> paths);
    void OnCloseBox(Window& window);
    void OnActivated(Window& window);
    void OnApplicationDeactivated();

    /// Takes every key and button as released.
    void ForgetDevices();
    /// A menu or a dialog of Qt's keeps the devices' events to itself until the matching resume.
    /// Meanwhile none of our windows is the active one.
    void BeginForeignInput() { ++foreignInputs_; }
    /// Catches up after a menu or a dialog that kept the devices' events to itself.
    void ResumeAfterForeignInput();
    bool HasForeignInput() const { return foreignInputs_ > 0; }

    // What windows do.
    void OnShown(Window& topLevel);
    void OnHidden(Window& window);
    void OnDisabled(Window& window);
    void OnDestroyed(Window& window);

    Point Pointer() const { return pointer_; }
    bool IsKeyDown(int virtualKey);
    Window* WindowAt(Point screen) const;
    const std::vector<Window*>& ShownWindows() const { return shown_; }

    Window* Focus() const { return focus_.Get(); }
    void SetFocus(Window* window);
    Window* Capture() const { return capture_.Get(); }
    void SetCapture(Window* window);
    Cursor CursorShape() const { return cursor_; }
    void SetCursorShape(Cursor shape);

private:
    struct Click {
        WeakRef<Window> window;
        MouseButton button = MouseButton::Left;
        Point position;
        int64_t timeMs = 0;
    };

    Window* TopLevelAt(Point screen) const;
    Window* MouseTarget() const;
    Window* KeyTarget() const;
    Window* DropTarget() const;
    void SetHover(Window* window);
    bool CompletesDoubleClick(Window& window, MouseButton button, int64_t timeMs);
    void SetKey(int virtualKey, bool down);
    void PollModifiers();
    void Activate(Window& topLevel);
    void BringToFront(Window& topLevel);
    void MoveFocusOutOf(Window& window);

    std::vector<Window*> shown_;  ///< top-level windows, the frontmost last
    WeakRef<Window> source_, hover_, focus_, capture_;
    Point pointer_;
    std::bitset<key::kCount> keys_;
    Click lastClick_;
    Cursor cursor_ = Cursor::Arrow;
    bool composing_ = false;
    int foreignInputs_ = 0;
};

}  // namespace voxtrel::platform
