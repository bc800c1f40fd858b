#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"

/// The state of the pointer and the keyboard, as of the event being handled.
namespace voxtrel::platform {

class Window;

enum class Cursor {
    Arrow,
    Cross,
    SizeWestEast,
    SizeNorthSouth,
    SizeNorthWestSouthEast,
    SizeNorthEastSouthWest,
    SizeAll,
    IBeam,
    Hand,
    Wait,
};

/// On the screen.
Point CursorPosition();
/// The shape stays, over every window, until the next call.
void SetCursor(Cursor shape);
Cursor CurrentCursor();

/// Mouse buttons count as keys.
bool IsKeyDown(int virtualKey);

Window* FocusWindow();
Window* CaptureWindow();
void ReleaseCapture();
/// The window that a click at this point of the screen would reach.
Window* WindowAt(Point screen);

/// The part of the main screen that windows may cover.
Rect WorkArea();

}  // namespace voxtrel::platform
