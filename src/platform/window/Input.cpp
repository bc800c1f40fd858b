/*
 * Passes questions and orders about the pointer, keys, focus and capture to the one Router and
 * keeps no state of its own, so callers see whatever the Router holds at that moment.
 */
#include "platform/window/Input.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/window/internal/Application.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/Router.h"

namespace voxtrel::platform {

Point CursorPosition() {
    return Router::Get().Pointer();
}

void SetCursor(Cursor shape) {
    Router::Get().SetCursorShape(shape);
}

Cursor CurrentCursor() {
    return Router::Get().CursorShape();
}

bool IsKeyDown(int virtualKey) {
    return Router::Get().IsKeyDown(virtualKey);
}

Window* FocusWindow() {
    return Router::Get().Focus();
}

Window* CaptureWindow() {
    return Router::Get().Capture();
}

void ReleaseCapture() {
    Router::Get().SetCapture(nullptr);
}

Window* WindowAt(Point screen) {
    return Router::Get().WindowAt(screen);
}

// Asks Qt and not the Router, so the application has to exist before the primary screen is looked
// up.
Rect WorkArea() {
    EnsureApplication();
    return FromQt(QGuiApplication::primaryScreen()->availableGeometry());
}

}  // namespace voxtrel::platform
