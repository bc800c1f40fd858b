#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/WeakRef.h"

namespace voxtrel {

class KXObject;

/// A position (x, y) or a size (width, height).
using KXPoint = KXMath::Point2<int>;
using KXColor = platform::Color;

/// Takes four numbers or none, so that two numbers in braces always mean a point.
struct KXRect : platform::Rect {
    constexpr KXRect() = default;
    constexpr KXRect(int left, int top, int w, int h) : Rect{left, top, w, h} {}
    constexpr KXRect(const platform::Rect& other) : Rect(other) {}

    using Rect::Contains;
    using Rect::Touches;
    bool Contains(KXPoint p) const { return Contains(p.x, p.y); }
    bool Touches(KXPoint p) const { return Touches(p.x, p.y); }
    KXPoint Position() const { return {x, y}; }
    KXPoint Size() const { return {width, height}; }
};

/// A pointer to a toolkit object that becomes null when the object is deleted.
template <class T>
using KXRef = platform::WeakRef<T>;

/// From 0xAABBGGRR.
constexpr KXColor HexColor(uint32_t abgr) {
    return {uint8_t(abgr), uint8_t(abgr >> 8), uint8_t(abgr >> 16), uint8_t(abgr >> 24)};
}

inline constexpr KXColor kBlack{0, 0, 0};
inline constexpr KXColor kWhite{255, 255, 255};
/// As a fill or a line colour: draw nothing.
inline constexpr KXColor kNoColor{0, 0, 0, 0};
/// As a background, whatever its alpha: paint none, and let the parent show.
inline constexpr KXColor kNoBackground{255, 0, 255};

/// What the mouse did. A double click is LeftDown, LeftUp, LeftDoubleClick, and a LeftUp that only
/// an object holding the mouse capture sees.
enum class KXMouse {
    Move,
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    RightDoubleClick,
    MiddleDown,
    MiddleUp,
    MiddleDoubleClick,
    Wheel,
    Enter,
    Leave,
    SideWheel = 14,
};

constexpr bool IsLeftPress(KXMouse code) {
    return code == KXMouse::LeftDown || code == KXMouse::LeftDoubleClick;
}

/// What an input hook is told: the mouse codes, and the keyboard's.
enum class KXInput {
    Move,
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    RightDoubleClick,
    MiddleDown,
    MiddleUp,
    MiddleDoubleClick,
    Wheel,
    Leave = 12,
    KeyDown,
    Character,
    KeyUp,
    SideWheel,
};

struct KXInputEvent {
    KXObject* target = nullptr;
    KXInput code = KXInput::Move;
    int value = 0;        ///< the virtual key, the character, or the wheel's delta times 7
    bool proceed = true;  ///< a hook clears it to keep the event from everybody after it
};

/// A pane that the window hands the wheel to.
class KXScroll {
public:
    /// `delta` is the value of the wheel's KXInputEvent.
    virtual void OnWheel(int delta) = 0;

protected:
    ~KXScroll() = default;
};

namespace key = platform::key;
using platform::IsKeyDown;

using KXCursor = platform::Cursor;

/// Holds until the next call, or until the pointer enters another object.
inline void SetCursorShape(KXCursor shape) {
    platform::SetCursor(shape);
}

inline KXPoint GetScreenCursor() {
    const platform::Point p = platform::CursorPosition();
    return {p.x, p.y};
}

}  // namespace voxtrel
