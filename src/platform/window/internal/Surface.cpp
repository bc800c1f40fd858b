/*
 * Creates the Qt widgets behind windows, paints through them and passes requests to the window
 * manager. A paint event runs from the widget through Paint, which lends the window a painter for
 * the length of one delivery. A shared depth counter records that this is going on, and the
 * destructor reads it to decide whether a widget may be deleted at once. Stacking above another
 * window needs a native handle, so those functions force its creation first.
 */
#include "platform/window/internal/Surface.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QWindow>

#include "platform/window/internal/Application.h"
#include "platform/window/internal/Canvas.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/TopLevelWidget.h"

namespace voxtrel::platform {
namespace {

// A count and not a flag, because a paint handler may set off another paint, and the end of the
// inner one must not hide the outer one.
int paintDepth = 0;

// Holds its window weakly, so a paint event that arrives after the window is gone draws nothing.
class ChildWidget : public QWidget {
public:
    explicit ChildWidget(Window& window) : window_(&window) {}

private:
    void paintEvent(QPaintEvent* event) override {
        if (window_) Surface::Paint(*window_.Get(), event->rect());
    }

    WeakRef<Window> window_;
};

Qt::WindowFlags FlagsFor(const TopLevelOptions& options) {
    // A window that bypasses the window manager appears at once, exactly where it is put.
    if (options.popup && options.topmost) return Qt::ToolTip | Qt::FramelessWindowHint;

    Qt::WindowFlags flags = options.resizable || options.minimizeBox ? Qt::Window : Qt::Dialog;
    flags.setFlag(Qt::WindowStaysOnTopHint, options.topmost);
    if (options.popup) return flags | Qt::FramelessWindowHint;
    // CustomizeWindowHint switches off the default decorations, so the title bar gets just the
    // parts named here and below.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, options.resizable);
    flags.setFlag(Qt::WindowMinimizeButtonHint, options.minimizeBox);
    return flags;
}

Qt::CursorShape ToQt(Cursor shape) {
    switch (shape) {
        case Cursor::Arrow: return Qt::ArrowCursor;
        case Cursor::Cross: return Qt::CrossCursor;
        case Cursor::SizeWestEast: return Qt::SizeHorCursor;
        case Cursor::SizeNorthSouth: return Qt::SizeVerCursor;
        case Cursor::SizeNorthWestSouthEast: return Qt::SizeFDiagCursor;
        case Cursor::SizeNorthEastSouthWest: return Qt::SizeBDiagCursor;
        case Cursor::SizeAll: return Qt::SizeAllCursor;
        case Cursor::IBeam: return Qt::IBeamCursor;
        case Cursor::Hand: return Qt::PointingHandCursor;
        case Cursor::Wait: return Qt::WaitCursor;
    }
    return Qt::ArrowCursor;
}

// Does nothing if there is no display or the handle cannot be wrapped.
void KeepAboveForeign(QWidget& widget, uintptr_t handle) {
    QWindow* foreign = HasDisplay() ? QWindow::fromWinId(handle) : nullptr;
    if (!foreign) return;
    // Makes the widget own the wrapper, which is then deleted with it. The cast selects QObject's
    // setParent, since that of QWindow would change the window hierarchy instead.
    static_cast<QObject*>(foreign)->setParent(&widget);
    // Asking for the id creates the native window; before that, windowHandle() may be null.
    widget.winId();
    widget.windowHandle()->setTransientParent(foreign);
}

}  // namespace

// The widget pointer is null if Qt has already deleted the widget. A top-level widget, or any
// widget during a paint, is handed to RetireWidget, because deleting it here could free an object
// whose event handler is still running.
Surface::~Surface() {
    if (!widget) return;
    if (widget->isWindow() || IsPainting()) {
        RetireWidget(widget);
    } else {
        delete widget;
    }
}

std::unique_ptr<Surface> Surface::ForTopLevel(Window& window, const TopLevelOptions& options) {
    // Qt ends the program if a widget is made before the application object.
    EnsureApplication();
    auto surface = std::make_unique<Surface>(new TopLevelWidget(window, FlagsFor(options)));
    if (options.foreignOwner) KeepAboveForeign(*surface->widget, options.foreignOwner);
    return surface;
}

std::unique_ptr<Surface> Surface::ForChild(Window& window) {
    return std::make_unique<Surface>(new ChildWidget(window));
}

void Surface::KeepAbove(QWidget& widget, Window* owner) {
    // The owner may be a child, so its top-level window is what counts. If that has no native
    // window yet, nothing is changed.
    QWindow* below = owner ? owner->TopLevel().surface_->widget->windowHandle() : nullptr;
    if (!below) return;
    widget.winId();
    widget.windowHandle()->setTransientParent(below);
}

bool Surface::IsPainting() {
    return paintDepth > 0;
}

void Surface::Paint(Window& window, const QRect& area) {
    Painter::Canvas canvas(*window.surface_->widget);
    // Top-level widgets are marked opaque, so Qt does not clear them; without this fill, parts
    // that the handler leaves out would show stale pixels. It happens even when the window itself
    // does not paint.
    if (!window.parent_) canvas.qt.fillRect(area, Qt::black);
    if (!window.painting_) return;

    Painter painter(canvas);
    // Raised while the handler runs, so a window destroyed by it retires its widget instead of
    // deleting it.
    ++paintDepth;
    Guarded([&] {
        window.Deliver({.type = EventType::Paint, .painter = &painter, .area = FromQt(area)});
    });
    --paintDepth;
}

void Surface::AdoptSize(Window& window, QSize size) {
    // The system cannot make an empty window, and reports its stand-in of one pixel.
    if (!window.popup_) window.AdoptSize(FromQt(size));
}

QRect Surface::CompositionArea(const Window& window) {
    const QWidget& widget = *window.surface_->widget;
    const QRect area = window.TypesCompositions()
                           ? widget.inputMethodQuery(Qt::ImCursorRectangle).toRect()
                           : ToQt(window.compositionArea_);
    // Moves the area from the widget to its top-level widget, which answers the input method. In a
    // child at (30, 40), an area at (5, 5) becomes one at (35, 45).
    return area.translated(widget.mapTo(widget.window(), QPoint()));
}

void Surface::ShowCursor(Cursor shape) {
    widget->setCursor(ToQt(shape));
}

void Surface::TakeKeyboard() {
    // This type comes from FlagsFor for popups that are topmost; they never ask for the keyboard.
    const bool bypassesManager = widget->windowType() == Qt::ToolTip;
    if (HasDisplay() && widget->isVisible() && !bypassesManager) widget->activateWindow();
}

void Surface::UpdateInputMethod(bool enabled) {
    widget->setAttribute(Qt::WA_InputMethodEnabled, enabled);
    // Makes the input method ask again, or it would go on with the answers of the window that had
    // the focus before.
    QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
}

}  // namespace voxtrel::platform
