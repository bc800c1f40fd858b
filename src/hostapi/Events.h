#pragma once

// The events of a custom control in the effect controls window.

#include <cstdint>

#include "hostapi/Types.h"

namespace voxtrel::hostapi {

enum class EventType : int32_t {
    NewContext = 0,
    Activate = 1,
    Click = 2,
    Drag = 3,
    Draw = 4,
    Deactivate = 5,
    CloseContext = 6,
    Idle = 7,
    AdjustCursor = 9,
};

enum class EffectArea : int32_t { None = 0, Title = 1, Control = 2 };
enum class Cursor : int32_t { Unchanged = 0, Arrow = 2, PointingFinger = 23 };

/// `EventExtra::outFlags`
enum EventOutFlag : uint32_t {
    kEventHandled = 0x1,
    kEventUpdateNow = 0x8,
};

/// The window that an event comes from.
using EventContextRef = struct OpaqueEventContext*;

struct EventExtra {
    EventContextRef context = nullptr;
    EventType type = EventType::Idle;
    int32_t paramIndex = 0;
    EffectArea area = EffectArea::None;
    Rect frame;             ///< Of the control, in the window.
    Point mouse;            ///< In the window; for clicks, drags and the cursor.
    bool lastTime = false;  ///< This drag ends with the button's release.

    // Set by the effect.
    uint32_t outFlags = 0;
    bool sendDrag = false;  ///< After a click: drags are to follow.
    Cursor cursor = Cursor::Unchanged;
};

}  // namespace voxtrel::hostapi
