#pragma once

#include "platform/window/Input.h"

namespace voxtrel::kxsdk::ui {

using platform::Cursor;
namespace key = platform::key;

inline void SetSystemCursor(Cursor shape) {
    platform::SetCursor(shape);
}

inline bool IsShiftDown() {
    return platform::IsKeyDown(key::kShift);
}

/// AltGr reports itself as Control with the right Alt, but types characters.
inline bool IsControlDown() {
    return platform::IsKeyDown(key::kControl) && !platform::IsKeyDown(key::kRightAlt);
}

}  // namespace voxtrel::kxsdk::ui
