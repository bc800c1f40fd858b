#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/window/Input.h"
#include "platform/window/Window.h"

namespace voxtrel::platform {

/// The Qt side of a Window. Only top-level widgets receive input, which they pass to the Router;
/// child widgets just paint.
struct Surface {
    explicit Surface(QWidget* made) : widget(made) {}
    ~Surface();

    static std::unique_ptr<Surface> ForTopLevel(Window& window, const TopLevelOptions& options);
    static std::unique_ptr<Surface> ForChild(Window& window);

    /// Makes a top-level widget stay above the window that holds `owner`.
    static void KeepAbove(QWidget& widget, Window* owner);
    static bool IsPainting();

    // What the widgets need of a Window.
    static void Paint(Window& window, const QRect& area);
    static void AdoptSize(Window& window, QSize size);
    static QRect CompositionArea(const Window& window);

    void ShowCursor(Cursor shape);
    /// Asks the system to send the keys to this top-level window.
    void TakeKeyboard();
    void UpdateInputMethod(bool enabled);

    QPointer<QWidget> widget;
};

}  // namespace voxtrel::platform
