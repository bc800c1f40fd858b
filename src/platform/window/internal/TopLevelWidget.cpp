/*
 * Translates the Qt events of a top-level window into Router calls. Painting, resizing and closing
 * are handled in event itself; other events go through RouteInput, whose result tells whether Qt's
 * default handling is skipped. Keys, mouse buttons and the wheel first pass on the modifiers they
 * carry, and mouse and wheel events then pass the position, because the Router picks its target
 * from what it has stored. While a scripted user is at work, real input is not routed at all.
 */
#include "platform/window/internal/TopLevelWidget.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include "platform/window/ScriptedUser.h"
#include "platform/window/internal/Application.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/Keyboard.h"
#include "platform/window/internal/Router.h"
#include "platform/window/internal/Surface.h"

namespace voxtrel::platform {
namespace {

/// While the keyboard passes between two of our windows, neither has it for a moment.
constexpr int kDeactivationGraceMs = 150;

// Further buttons, such as the side buttons of a mouse, give no value, and RouteMouse then reports
// only the position.
std::optional<MouseButton> ToButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    if (button == Qt::MiddleButton) return MouseButton::Middle;
    return std::nullopt;
}

void RouteModifiers(Qt::KeyboardModifiers held) {
    Router::Get().OnModifiers(held & Qt::ShiftModifier, held & Qt::ControlModifier,
                              held & Qt::AltModifier);
}

// The modifiers go first, so that the key's own change has the last word. While a key repeats, Qt
// sends releases between the presses; those are dropped, so windows see repeated KeyDowns and a
// single KeyUp at the end.
void RouteKey(const QKeyEvent& event) {
    RouteModifiers(event.modifiers());
    if (event.type() == QEvent::KeyPress) {
        Router::Get().OnKeyDown(VirtualKey(event), TypedText(event));
    } else if (!event.isAutoRepeat()) {
        Router::Get().OnKeyUp(VirtualKey(event));
    }
}

void RouteComposition(const QInputMethodEvent& event) {
    // Stays empty if the input method names no cursor; the Router then puts the caret at the end.
    std::optional<int> caret;
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) caret = attribute.start;
    }
    Router::Get().OnComposition(event.preeditString().toStdString(), caret,
                                event.commitString().toStdString());
}

// Links that are not local files are left out, so a drag of web links alone gives an empty list,
// which RouteDrag refuses.
std::vector<std::string> LocalPaths(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

}  // namespace

TopLevelWidget::TopLevelWidget(Window& window, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), window_(&window) {
    // Keeps Qt from erasing the background first; Surface::Paint fills the area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    // Right clicks then arrive as plain mouse events, without a context menu event.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the hover would not
    // follow the pointer.
    setMouseTracking(true);
    setAcceptDrops(true);
}

bool TopLevelWidget::event(QEvent* event) {
    // The widget can outlive its window; from then on Qt alone handles its events.
    if (!window_) return QWidget::event(event);
    Window& window = *window_.Get();
    switch (event->type()) {
        case QEvent::Paint:
            Surface::Paint(window, static_cast<QPaintEvent*>(event)->rect());
            return true;
        case QEvent::Resize: Guarded([&] { Surface::AdoptSize(window, size()); }); return true;
        case QEvent::Close:
            // Refusing the event keeps the widget open. The window is told through the Router and
            // decides for itself what to do.
            event->ignore();
            Guarded([&] { Router::Get().OnCloseBox(window); });
            return true;
        default:
            bool routed = false;
            if (!CurrentScriptedUser()) Guarded([&] { routed = RouteInput(*event); });
            return routed || QWidget::event(event);
    }
}

bool TopLevelWidget::RouteInput(QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        // Treated as a press, since the Router detects double clicks itself, with its own limits
        // and per window.
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: RouteMouse(static_cast<QMouseEvent&>(event)); return true;
        case QEvent::Enter:
            Router::Get().OnPointerMoved(
                FromQt(static_cast<QEnterEvent&>(event).globalPosition().toPoint()), window_.Get());
            return true;
        // A leave event carries no position, so the cursor is asked.
        case QEvent::Leave: Router::Get().OnPointerLeft(FromQt(QCursor::pos())); return true;
        case QEvent::Wheel: RouteWheel(static_cast<QWheelEvent&>(event)); return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: RouteKey(static_cast<QKeyEvent&>(event)); return true;
        case QEvent::InputMethod:
            RouteComposition(static_cast<QInputMethodEvent&>(event));
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: RouteDrag(static_cast<QDropEvent&>(event)); return true;
        // Reported as not handled, so that QWidget sees the change as well.
        case QEvent::ActivationChange: FollowKeyboard(); return false;
        default: return false;
    }
}

void TopLevelWidget::RouteMouse(const QMouseEvent& event) {
    Router& router = Router::Get();
    RouteModifiers(event.modifiers());
    // Qt keeps sending to the pressed window while a button is down, wherever the pointer is.
    const bool grabbed = event.type() == QEvent::MouseButtonRelease ||
                         (event.buttons() & ~event.button()) != Qt::NoButton;
    // During a grab this window may not be the one under the pointer, so no source is given and
    // the Router searches its own list. A first left press has no button held besides its own and
    // names this window; a move with the left button held does not.
    router.OnPointerMoved(FromQt(event.globalPosition().toPoint()),
                          grabbed ? nullptr : window_.Get());

    const std::optional<MouseButton> button = ToButton(event.button());
    // Moves end here, as their position has already been passed on.
    if (!button || event.type() == QEvent::MouseMove) return;
    if (event.type() == QEvent::MouseButtonRelease) {
        router.OnButtonUp(*button);
    } else {
        // The time at which the event arose, in milliseconds, so slow handling does not stretch
        // the gap between two clicks.
        router.OnButtonDown(*button, int64_t(event.timestamp()));
    }
}

void TopLevelWidget::RouteWheel(const QWheelEvent& event) {
    Router& router = Router::Get();
    RouteModifiers(event.modifiers());
    router.OnPointerMoved(FromQt(event.globalPosition().toPoint()), window_.Get());
    // Qt turns the wheel sideways while Alt is held.
    const QPoint delta =
        event.modifiers() & Qt::AltModifier ? event.angleDelta().transposed() : event.angleDelta();
    // With Alt held, a turn that Qt reports as (120, 0) is swapped back and gives Wheel 120.
    // Without Alt the same values give SideWheel -120, as the sideways direction changes its sign.
    // A diagonal turn sends both events, the vertical one first.
    if (delta.y() != 0) router.OnWheel(EventType::Wheel, delta.y());
    if (delta.x() != 0) router.OnWheel(EventType::SideWheel, -delta.x());
}

void TopLevelWidget::RouteDrag(QDropEvent& event) {
    // Never a move: the source would delete its files. So one that offers nothing else is refused.
    const bool copies = event.possibleActions().testFlag(Qt::CopyAction);
    const std::vector<std::string> paths =
        copies ? LocalPaths(*event.mimeData()) : std::vector<std::string>();
    // Drop events give a position within the widget, while the Router works with screen positions.
    const Point screen = FromQt(mapToGlobal(event.position().toPoint()));
    // Runs for the drop itself too: it stores the final position for OnDrop and asks the window
    // once more whether it wants the files.
    const bool wanted = !paths.empty() && Router::Get().OnDragOver(screen, window_.Get());
    event.setDropAction(Qt::CopyAction);
    // Refusing the entry would also refuse every other place in the window.
    event.setAccepted(event.type() == QEvent::DragEnter ? !paths.empty() : wanted);
    if (wanted && event.type() == QEvent::Drop) Router::Get().OnDrop(paths);
}

// Gaining the keyboard is reported at once, losing it only after the grace period, so that a
// change between two windows of the program does not clear the focus.
void TopLevelWidget::FollowKeyboard() {
    if (QApplication::activeWindow() == this) return Router::Get().OnActivated(*window_.Get());
    // With this widget as its context, the timer's call is dropped if the widget is destroyed in
    // the meantime.
    QTimer::singleShot(kDeactivationGraceMs, this, [] {
        // Another window or a Qt popup of this program has become active, so the program as a
        // whole still has the keyboard.
        if (QApplication::activeWindow() || QApplication::activePopupWidget()) return;
        Guarded([] { Router::Get().OnApplicationDeactivated(); });
    });
}

// Goes by the Router's focus and not by Qt's, because the focus may be a child window, whose
// widget gets no input of its own. The position of its composition is thus given by this widget.
QVariant TopLevelWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    const Window* focus = Router::Get().Focus();
    if (query == Qt::ImCursorRectangle && focus) return Surface::CompositionArea(*focus);
    return QWidget::inputMethodQuery(query);
}

}  // namespace voxtrel::platform
