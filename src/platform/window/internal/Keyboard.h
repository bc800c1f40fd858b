#pragma once

#include <QKeyEvent>
#include <string>

namespace voxtrel::platform {

/// The number from Keys.h for the key of an event, or 0. A modifier gives its left or right key.
int VirtualKey(const QKeyEvent& event);

/// The characters that a key press types, by Win32's rules.
std::u32string TypedText(const QKeyEvent& event);

}  // namespace voxtrel::platform
