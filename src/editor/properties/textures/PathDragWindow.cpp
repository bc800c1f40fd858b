/*
 * Shows a picked-up face in a topmost popup and moves it after the pointer by polling on a timer,
 * until a left release or a lost mouse capture ends it.
 */
#include "editor/properties/textures/PathDragWindow.h"

namespace voxtrel {
namespace {

constexpr int kOpacity = 127;
constexpr int kFollowIntervalMs = 10;

}  // namespace

PathDragWindow::PathDragWindow(KXObject* owner, PathFace face, KXPoint grabOffset,
                               std::function<void()> onDrop)
    : KXWindow(owner, GetScreenCursor() - grabOffset, PathFace::kSize, "", kPopup | kTopmost),
      face_(std::move(face)),
      grabOffset_(grabOffset),
      onDrop_(std::move(onDrop)) {
    MakePassive();
    SetOpacity(kOpacity);
    Show(true);
    // At once, or a quick release would go unseen.
    CaptureMouse();
    timer_.Start(kFollowIntervalMs);
}

void PathDragWindow::OnPaint(KXPaintContext& context) {
    KXWindow::OnPaint(context);
    face_.Paint(context, 0, /*hover=*/false);
}

void PathDragWindow::OnMouse(KXMouse code) {
    if (code != KXMouse::LeftUp) return;
    Delete();
    onDrop_();
}

void PathDragWindow::OnTimer(int /*id*/) {
    // The capture can go without a release; the window then leaves without calling onDrop_.
    if (!HasMouseCapture()) return Delete();
    // Pointer at (500, 300), offset (20, 5): the corner goes to (480, 295), keeping the grabbed
    // spot under the pointer.
    SetPosition(GetScreenCursor() - grabOffset_);
}

}  // namespace voxtrel
