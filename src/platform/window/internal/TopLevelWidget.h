#pragma once

#include <QWidget>

#include "platform/window/Window.h"

namespace voxtrel::platform {

/// Turns Qt's events into calls of the Router. It may outlive its Window for a while.
class TopLevelWidget : public QWidget {
public:
    TopLevelWidget(Window& window, Qt::WindowFlags flags);

private:
    bool event(QEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    /// Returns whether the event was one of the devices'.
    bool RouteInput(QEvent& event);
    void RouteMouse(const QMouseEvent& event);
    void RouteWheel(const QWheelEvent& event);
    void RouteDrag(QDropEvent& event);
    void FollowKeyboard();

    WeakRef<Window> window_;
};

}  // namespace voxtrel::platform
