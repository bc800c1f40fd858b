#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/window/Geometry.h"

namespace voxtrel::platform {

class Painter;

enum class MouseButton { Left, Right, Middle };

/// Mouse events carry no position: a handler asks for `CursorPosition`. There is no event for
/// entering a window; the first move after a leave is one.
enum class EventType {
    MouseMove,
    MouseDown,    ///< `button`
    MouseUp,      ///< `button`
    DoubleClick,  ///< `button`; takes the place of the second MouseDown
    Wheel,        ///< `value`: 120 a notch, positive away from the user
    SideWheel,    ///< `value`
    MouseLeave,
    CaptureLost,
    KeyDown,       ///< `value`: the virtual key; repeats while the key is held
    KeyUp,         ///< `value`
    Character,     ///< `value`: a code point. A LineEdit types it only if the handler returns true.
    AltCharacter,  ///< `value`: a character typed with Alt held, which is not text
    Composition,  ///< `text`: what the input method has so far; `value`: its caret, in UTF-16 units
    CompositionEnd,  ///< `text`: the result, empty when the composition was abandoned
    Activated,       ///< a top-level window came to hold the keyboard
    FocusGained,
    FocusLost,
    Resized,
    Paint,     ///< `painter`, `area`
    Close,     ///< the close box; nothing happens unless the handler makes it
    DragOver,  ///< files hover over the window; the handler returns whether it would take them
    Drop,      ///< `paths`
    User,      ///< `value`, from a MessagePort
};

struct Event {
    EventType type;
    MouseButton button = MouseButton::Left;
    int value = 0;
    std::string_view text;
    std::span<const std::string> paths;
    Painter* painter = nullptr;
    Rect area;
};

/// What a Window hands its events to. A handler may destroy the window, and itself. An exception
/// that it throws comes out of the innermost `RunModal` or `ProcessEvents`.
class EventSink {
public:
    /// The result matters only where EventType says so.
    virtual bool OnEvent(const Event& event) = 0;

protected:
    ~EventSink() = default;
};

}  // namespace voxtrel::platform
