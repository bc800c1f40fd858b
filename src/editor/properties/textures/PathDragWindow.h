#pragma once

#include "editor/properties/textures/PathFace.h"
#include "ui/kx/core/KXTimer.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// The half-transparent face that follows the pointer while a map is dragged. It deletes itself
/// when the button is released, which calls `onDrop`, or when it loses the mouse.
class PathDragWindow : public KXWindow {
public:
    PathDragWindow(KXObject* owner, PathFace face, KXPoint grabOffset,
                   std::function<void()> onDrop);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnTimer(int id) override;

private:
    PathFace face_;
    KXPoint grabOffset_;
    std::function<void()> onDrop_;
    KXTimer timer_{this, 0};
};

}  // namespace voxtrel
