#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Bitmap.h"
#include "platform/window/Event.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessagePort.h"
#include "platform/window/WeakRef.h"

namespace voxtrel::platform {

class Window;
struct Surface;

struct TopLevelOptions {
    Window* owner = nullptr;     ///< the new window stays above the owner's top-level window
    uintptr_t foreignOwner = 0;  ///< or above this window of another program's making
    Point position;              ///< of the outer corner, on the screen
    Size size;                   ///< of the client area
    std::string title;
    bool resizable = false;
    bool minimizeBox = false;
    bool popup = false;  ///< no caption and no frame
    bool topmost = false;
    bool doubleClicks = false;
};

/// A top-level window or a child of one, which hands its events to a sink.
///
/// Input follows Win32: mouse events go to the window that holds the capture, else to the deepest
/// enabled one under the pointer; nothing is grabbed implicitly and nothing bubbles. Changes of
/// size, focus and capture are delivered before the call that made them returns. A child shows its
/// parent wherever it does not paint.
///
/// The creator owns a window, and destroys children before their parent. UI thread only.
class Window : public Watchable {
public:
    /// A top-level window, hidden.
    Window(EventSink& sink, const TopLevelOptions& options);
    /// A child, shown, above its older siblings. It receives double clicks.
    Window(EventSink& sink, Window& parent, const Rect& bounds);
    virtual ~Window();

    EventSink& Sink() const { return sink_; }
    Window* Parent() const { return parent_; }
    Window* Owner() const { return owner_.Get(); }
    Window& TopLevel();
    const Window& TopLevel() const;
    /// Whether `other` is this window or one of its descendants.
    bool Holds(const Window* other) const;
    MessagePort Port() const { return port_; }

    /// In the parent's coordinates; for a top-level window, its outer corner on the screen.
    Point Position() const;
    void SetPosition(Point position);
    Size ClientSize() const { return size_; }
    void SetClientSize(Size size);
    Point ToScreen(Point client) const;
    Point ToClient(Point screen) const;
    /// Moves every child, and repaints.
    void ScrollChildren(int dy);
    /// Puts the window above its siblings.
    void Raise();

    /// Showing a top-level window activates it, unless it is passive.
    void Show(bool visible);
    /// Whether the window and all its ancestors are shown.
    bool IsVisible() const;
    /// A disabled window loses the capture, and neither it nor its children receive input.
    void Enable(bool enabled);
    bool IsEnabled() const;

    void SetFocus();
    bool HasFocus() const;
    void SetCapture();
    bool HasCapture() const;

    /// Asks for a Paint event at the next turn of the event loop.
    void Invalidate();
    void Invalidate(const Rect& area);
    /// Paints before returning, unless something is being painted already.
    void PaintNow();
    /// While off, the window receives no Paint events and its parent shows in its place.
    void SetPainting(bool on);
    bool IsPainting() const { return painting_; }
    /// The client area with the children, as it would look on the screen.
    Bitmap Snapshot();

    /// Files dragged over the window or its children give it DragOver and Drop events.
    void AcceptDrops() { acceptsDrops_ = true; }
    /// Lets the input method compose text while the window has the focus. Turning it off completes
    /// a composition.
    void EnableInputMethod(bool on);
    /// Where the composed text shows, in client coordinates; candidate lists keep clear of it.
    void SetCompositionArea(const Rect& area);

    // Top-level windows only.

    std::string Title() const;
    void SetTitle(const std::string& title);
    /// The window with its frame, on the screen.
    Rect OuterRect() const;
    /// The smallest client size of a window with a caption.
    void SetMinClientSize(Size size);
    /// Centres the window on its owner or the screen, inside the monitor's work area.
    void CenterOnOwner() { CenterOn(owner_.Get()); }
    /// Centres the window on another, a child window too, or on the screen when there is none,
    /// inside the work area of that window's monitor.
    void CenterOn(const Window* reference);
    void Maximize();
    bool IsMaximized() const;
    /// Whether the keyboard focus is in this window.
    bool IsActive() const;
    void SetOpacity(float opacity);
    /// For tips and drag pictures, before they are shown: the window is never activated and the
    /// pointer passes through it.
    void MakePassive();

protected:
    /// A child that draws through a surface of the derived class's making.
    Window(EventSink& sink, Window& parent, const Rect& bounds, std::unique_ptr<Surface> surface);

    virtual bool Deliver(const Event& event) { return sink_.OnEvent(event); }
    /// Whether composed text arrives as Character events and not as CompositionEnd.
    virtual bool TypesCompositions() const { return false; }

private:
    friend class Router;
    friend struct Surface;

    void AdoptSize(Size size);
    void ApplySizeLimits(Size size);

    EventSink& sink_;
    Window* const parent_ = nullptr;
    WeakRef<Window> owner_;
    std::vector<Window*> children_;
    std::unique_ptr<Surface> surface_;
    MessagePort port_;
    WeakRef<Window> lastFocus_;
    Size size_, minSize_;
    Rect compositionArea_;
    bool shown_ = false;
    bool enabled_ = true;
    bool painting_ = true;
    bool resizable_ = false;
    bool popup_ = false;
    bool passive_ = false;
    bool doubleClicks_ = true;
    bool acceptsDrops_ = false;
    bool inputMethod_ = false;
};

}  // namespace voxtrel::platform
