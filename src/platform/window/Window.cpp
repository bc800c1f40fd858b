/*
 * Implements windows on top of Qt widgets: a Window places and shows the widget of its Surface,
 * while focus and capture are held by the shared Router. Screen coordinates, visibility and the
 * enabled state are worked out by walking up the parents. A change of size is recorded and then
 * delivered to the sink at once, so a handler may run, and even destroy the window, inside a call.
 * Children enter themselves in their parent's list, which runs from the bottom to the top.
 */
#include "platform/window/Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstring>

#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/Router.h"
#include "platform/window/internal/Surface.h"

namespace voxtrel::platform {
namespace {

Size NotBelow(Size size, Size floor) {
    return {std::max(size.width, floor.width), std::max(size.height, floor.height)};
}

/// Where a stretch of `length` that starts at `start` must start to stay within [low, high).
int KeptInside(int start, int length, int low, int high) {
    // Pulls back a stretch that would pass the far edge: 300 long, starting at 1800 with high at
    // 1920, it starts at 1620.
    start = std::min(start, high - length);
    return start < low ? low + 1 : start;
}

}  // namespace

Window::Window(EventSink& sink, const TopLevelOptions& options)
    : sink_(sink),
      owner_(options.owner ? &options.owner->TopLevel() : nullptr),
      surface_(Surface::ForTopLevel(*this, options)),
      port_(sink),
      size_(NotBelow(options.size, {})),
      resizable_(options.resizable && !options.popup),
      popup_(options.popup),
      doubleClicks_(options.doubleClicks) {
    SetTitle(options.title);
    ApplySizeLimits(size_);
    SetPosition(options.position);
}

Window::Window(EventSink& sink, Window& parent, const Rect& bounds)
    : Window(sink, parent, bounds, nullptr) {}

Window::Window(EventSink& sink, Window& parent, const Rect& bounds,
               std::unique_ptr<Surface> surface)
    : sink_(sink),
      parent_(&parent),
      surface_(surface ? std::move(surface) : Surface::ForChild(*this)),
      port_(sink),
      size_(NotBelow({bounds.width, bounds.height}, {})),
      shown_(true) {
    parent.children_.push_back(this);
    QWidget& widget = *surface_->widget;
    widget.setParent(parent.surface_->widget);
    // Qt's mouse handling passes the child widgets by, so that the Router, and not Qt, picks the
    // window that gets an event.
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setFocusPolicy(Qt::NoFocus);
    widget.setGeometry(bounds.x, bounds.y, size_.width, size_.height);
    // setParent hides a widget, so it must be shown explicitly to match shown_.
    widget.show();
}

Window::~Window() {
    // The Router is told while the window is still whole. Expire comes before the members go,
    // because the base class's own call would run only after surface_ was destroyed.
    Router::Get().OnDestroyed(*this);
    Expire();
    port_.Close();
    if (parent_) std::erase(parent_->children_, this);
}

Window& Window::TopLevel() {
    return parent_ ? parent_->TopLevel() : *this;
}

const Window& Window::TopLevel() const {
    return parent_ ? parent_->TopLevel() : *this;
}

bool Window::Holds(const Window* other) const {
    while (other && other != this) other = other->parent_;
    return other != nullptr;
}

Point Window::Position() const {
    return FromQt(surface_->widget->pos());
}

void Window::SetPosition(Point position) {
    surface_->widget->move(ToQt(position));
}

void Window::SetClientSize(Size size) {
    size = NotBelow(size, popup_ ? Size{} : minSize_);
    // Resizing may run handlers that destroy this window, so the size is adopted only if it still
    // exists.
    const WeakRef self = this;
    if (parent_) {
        surface_->widget->resize(ToQt(size));
    } else {
        ApplySizeLimits(size);
    }
    if (self) AdoptSize(size);
}

void Window::ApplySizeLimits(Size size) {
    QWidget& widget = *surface_->widget;
    // The widget stays at least 1 by 1: a client size of 0 by 40 gives a widget of 1 by 40, while
    // size_ keeps the 0.
    const QSize shown = ToQt(NotBelow(size, {1, 1}));
    if (!resizable_) return widget.setFixedSize(shown);
    widget.setMinimumSize(ToQt(minSize_));
    widget.resize(shown);
}

void Window::AdoptSize(Size size) {
    if (size == size_) return;
    // Stored before the delivery, so that a handler that asks for ClientSize gets the new one. The
    // delivery comes last because the handler may destroy the window.
    size_ = size;
    Deliver({.type = EventType::Resized});
}

// Each child adds its position, and the top-level window adds its client corner, inside the frame.
// The point (5, 5) in a child at (10, 20) becomes (15, 25), and with the corner at (300, 200) it
// ends as (315, 225).
Point Window::ToScreen(Point client) const {
    if (parent_) return parent_->ToScreen(client + Position());
    return client + FromQt(surface_->widget->geometry().topLeft());
}

Point Window::ToClient(Point screen) const {
    return screen - ToScreen({});
}

void Window::ScrollChildren(int dy) {
    // Qt moves all children in one pass, but only those of a widget that is on the screen.
    if (surface_->widget->isVisible()) return surface_->widget->scroll(0, dy);
    for (Window* child : children_) child->SetPosition(child->Position() + Point{0, dy});
}

void Window::Raise() {
    surface_->widget->raise();
    if (!parent_) return;
    // Moved to the end of the list, which is the top, to keep it in step with Qt's stacking.
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
}

void Window::Show(bool visible) {
    if (visible == shown_) return;
    shown_ = visible;
    if (visible && !parent_) Surface::KeepAbove(*surface_->widget, Owner());
    surface_->widget->setVisible(visible);
    if (!visible) {
        Router::Get().OnHidden(*this);
    } else if (!parent_) {
        Router::Get().OnShown(*this);
    }
}

bool Window::IsVisible() const {
    return shown_ && (!parent_ || parent_->IsVisible());
}

void Window::Enable(bool enabled) {
    enabled_ = enabled;
    if (!enabled) Router::Get().OnDisabled(*this);
}

bool Window::IsEnabled() const {
    return enabled_ && (!parent_ || parent_->IsEnabled());
}

void Window::SetFocus() {
    if (IsEnabled() && !TopLevel().passive_) Router::Get().SetFocus(this);
}

bool Window::HasFocus() const {
    return Router::Get().Focus() == this;
}

void Window::SetCapture() {
    Router::Get().SetCapture(this);
}

bool Window::HasCapture() const {
    return Router::Get().Capture() == this;
}

void Window::Invalidate() {
    // Requests made while painting is off are dropped, not kept; SetPainting asks for the whole
    // window when it turns painting on.
    if (painting_) surface_->widget->update();
}

void Window::Invalidate(const Rect& area) {
    if (painting_) surface_->widget->update(ToQt(area));
}

void Window::PaintNow() {
    // Qt must not repaint from within a paint, so the request is left to the event loop.
    if (Surface::IsPainting()) return Invalidate();
    if (painting_) surface_->widget->repaint();
}

void Window::SetPainting(bool on) {
    painting_ = on;
    Invalidate();
}

Bitmap Window::Snapshot() {
    Bitmap picture(size_.width, size_.height);
    if (picture.IsEmpty()) return picture;

    // Grabbed from the top, so that what shows through the window is there too.
    const QWidget& widget = *surface_->widget;
    const QRect area(widget.mapTo(widget.window(), QPoint()), ToQt(size_));
    // On a scaled display the grab has more pixels than the window has units: at a ratio of 2, a
    // 100 by 50 window comes as 200 by 100. It is shrunk back so that its rows fit the picture.
    const QImage image = widget.window()
                             ->grab(area)
                             .toImage()
                             .scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(picture.Pixel(0, y), image.constScanLine(y), picture.RowBytes());
    }
    return picture;
}

void Window::EnableInputMethod(bool on) {
    inputMethod_ = on;
    if (!HasFocus()) return;
    // Child widgets take no Qt focus, so the input method deals with the top-level widget.
    TopLevel().surface_->UpdateInputMethod(on);
    if (!on) QGuiApplication::inputMethod()->commit();
}

void Window::SetCompositionArea(const Rect& area) {
    compositionArea_ = area;
    if (HasFocus()) TopLevel().surface_->UpdateInputMethod(inputMethod_);
}

std::string Window::Title() const {
    return surface_->widget->windowTitle().toStdString();
}

void Window::SetTitle(const std::string& title) {
    surface_->widget->setWindowTitle(ToQt(title));
}

Rect Window::OuterRect() const {
    return FromQt(surface_->widget->frameGeometry());
}

void Window::SetMinClientSize(Size size) {
    // Kept for a window of fixed size too, where SetClientSize still applies it unless the window
    // is a popup.
    minSize_ = size;
    if (resizable_) surface_->widget->setMinimumSize(ToQt(size));
}

void Window::CenterOn(const Window* reference) {
    const QScreen& screen = *(reference ? reference : this)->TopLevel().surface_->widget->screen();
    Rect around = FromQt(screen.geometry());
    // A top-level reference counts with its frame, a child with its client area alone; with no
    // reference the full screen stays.
    if (reference && !reference->parent_) around = reference->OuterRect();
    if (reference && reference->parent_) {
        const Point corner = reference->ToScreen({});
        around = {corner.x, corner.y, reference->size_.width, reference->size_.height};
    }
    const Rect work = FromQt(screen.availableGeometry());
    const Rect outer = OuterRect();
    const int x = around.x + (around.width - size_.width) / 2;
    const int y = around.y + (around.height - size_.height) / 2;
    SetPosition({KeptInside(x, outer.width, work.x, work.Right()),
                 KeptInside(y, outer.height, work.y, work.Bottom())});
}

void Window::Maximize() {
    surface_->widget->setWindowState(Qt::WindowMaximized);
}

bool Window::IsMaximized() const {
    return surface_->widget->isMaximized();
}

bool Window::IsActive() const {
    return !Router::Get().HasForeignInput() && Holds(Router::Get().Focus());
}

void Window::SetOpacity(float opacity) {
    surface_->widget->setWindowOpacity(opacity);
}

void Window::MakePassive() {
    passive_ = true;
    surface_->widget->setAttribute(Qt::WA_ShowWithoutActivating);
    surface_->widget->setWindowFlags(surface_->widget->windowFlags() |
                                     Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
}

}  // namespace voxtrel::platform
