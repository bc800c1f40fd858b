#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/window/EventLoop.h"
#include "platform/window/Window.h"
#include "ui/kxsdk/core/Types.h"

namespace voxtrel::kxsdk::ui {

class widget;
class window;

/// A `window`'s side of the platform: its surface, modal run and timers, and the translation of the
/// platform's events into the toolkit's.
class native_window final : private platform::EventSink {
public:
    native_window(window& window, platform::Window* owner, const std::string& title,
                  const Rect& rect);

    platform::Window& GetSurface() { return surface_; }

    void CenterOnOwner() { surface_.CenterOnOwner(); }
    /// Shows the window and blocks its owner until `EndModal` or the close box. What a handler
    /// throws comes out here, with the window hidden. Where nobody could answer, returns at once.
    void RunModal();
    /// Hides the window and gives the keyboard back to its owner. It may be run again.
    void EndModal();

    /// Every start is a timer of its own, under a new identifier; a widget that starts two has two
    /// ticking. Stopping ends the oldest of the widget's.
    void StartTimer(widget& owner, int intervalMs);
    void StopTimer(const widget& owner);
    /// Ends every timer of a widget that goes.
    void StopTimers(const widget& owner);

private:
    bool OnEvent(const platform::Event& event) override;
    void OnPaint(platform::Painter& target, const Rect& update);
    void OnMouseMove();
    void OnCaptureLost();
    void OnCharacter(char32_t codePoint);
    void OnDrop(std::span<const std::string> paths);

    platform::WeakRef<window> window_;
    platform::WeakRef<platform::Window> disabledOwner_;
    bool running_ = false;
    bool mouseInside_ = false;
    struct OwnedTimer {
        widget* owner;
        platform::Timer timer;
    };
    uint32_t lastTimerId_ = 0;
    std::map<uint32_t, OwnedTimer> timers_;
    platform::Window surface_;
};

}  // namespace voxtrel::kxsdk::ui
