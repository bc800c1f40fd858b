#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/Bitmap.h"
#include "platform/window/Event.h"
#include "platform/window/MessagePort.h"
#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

class KXLayout;
class KXPaintContext;

enum class KXEdge { Bottom, Right };

/// The base of everything in the toolkit that has a window: KXWindow at the top, KXPanel below.
///
/// An object made with `CreateChild` belongs to its parent, and `Delete` disposes of it early. One
/// on the stack or in a member belongs to its holder; it still loses its window with its parent.
/// An object without a window stays safe to call, and does nothing.
///
/// UI thread only, except for the two user-message calls.
class KXObject : public platform::Watchable, public platform::EventSink {
public:
    using ClickCallback = std::function<void(KXMouse code)>;

    virtual ~KXObject();

    /// Runs `OnDestroy`, then destroys the windows of the object and its children. The objects
    /// stay.
    virtual void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    /// Destroys the object, takes it out of its parent and nulls every KXRef to it, all at once.
    /// Its memory is freed, and its destructor run, only when no handler is running any more, so a
    /// handler may delete its own object and go on.
    void Delete();
    /// Deletes the children.
    void DeleteChildren();

    /// Takes over a child that was constructed with this object as its parent.
    template <class T>
    T* Adopt(std::unique_ptr<T> child) {
        T* adopted = child.get();
        owned_.push_back(std::move(child));
        return adopted;
    }

    KXObject* GetParent() const { return parent_; }
    /// In creation order; windows that this object owns are among them.
    const std::vector<KXObject*>& GetChildren() const { return children_; }
    /// Null once destroyed.
    platform::Window* GetNativeWindow() const { return window_.get(); }

    // Geometry. Sizes are those of the client area.

    virtual KXPoint GetPosition() const;
    virtual void SetPosition(KXPoint position);
    KXPoint GetSize() const;
    virtual void SetSize(KXPoint size);
    virtual KXPoint GetMinSize() const { return minSize_; }
    virtual void SetMinSize(KXPoint size) { minSize_ = size; }
    /// (0, 0) and the size.
    KXRect GetClientRect() const;
    /// The position and the size.
    KXRect GetBounds() const;
    /// Where a descendant's corner lies in this object's client area, plus its own scroll offset.
    KXPoint GetChildPosition(const KXObject& child) const;
    /// How far the content is scrolled: 0 or less. See KXPanel::MarkScrolledContent.
    int GetScrollOffset() const { return scrollOffset_; }

    KXPoint ClientToScreen(KXPoint client) const;
    KXPoint ScreenToClient(KXPoint screen) const;
    /// The pointer in client coordinates.
    KXPoint GetCursorPosition() const;
    /// The pointer in the coordinates that `OnPaint` draws in: less the scroll offset.
    KXPoint GetContentCursor() const;

    /// The layout is applied now and after every change of size.
    virtual void SetLayout(const KXLayout& layout);
    void ClearLayout() { layout_.reset(); }
    const KXLayout* GetLayout() const { return layout_.get(); }
    /// Keeps a child `margin` away from an edge whenever the size changes.
    void AddAnchor(KXObject* child, KXEdge edge, int margin);

    // State

    virtual void Show(bool visible);
    void Hide() { Show(false); }
    /// The object's own flag; an ancestor may still hide it.
    bool IsVisible() const { return visible_; }
    void Enable(bool enabled);
    /// False also while a modal dialog blocks the object's window.
    bool IsEnabled() const;
    /// Whether `Enable` has switched off this very object, which then draws itself grey.
    bool IsGreyed() const { return greyed_; }
    /// Puts the object above its siblings; the youngest is on top otherwise.
    void Raise();

    virtual void SetFocus();
    bool HasFocus() const;
    static KXObject* GetFocusedObject();

    void CaptureMouse();
    bool HasMouseCapture() const;
    /// Only if this object holds it.
    void ReleaseMouseCapture();

    // Painting

    virtual void SetBackgroundColor(KXColor color) { background_ = color; }
    KXColor GetBackgroundColor() const { return background_; }
    /// Repaints the object and its children at the next turn of the event loop.
    void Redraw();
    /// Repaints before returning. It costs a screen update: for drags, and before a long wait.
    void RedrawNow();
    /// Nests. Neither the object nor its children paint while it is frozen.
    void FreezeRedraw(bool freeze = true);
    void UnfreezeRedraw() { FreezeRedraw(false); }
    platform::Bitmap CaptureToBitmap() const;

    // Input

    /// The callback hears every mouse code but Enter and Leave, after `OnMouse`.
    void SetClickCallback(ClickCallback callback) { clickCallback_ = std::move(callback); }
    /// The usual click callback: acts on LeftUp alone, so a double click is one click.
    void SetClickAction(std::function<void()> action);
    /// For buttons that do something each time: acts on LeftUp and on LeftDoubleClick, which is
    /// how the second of two quick clicks arrives.
    void SetRepeatedClickAction(std::function<void()> action);
    /// Has `OnGlobalInput` called for the input of every object, before that object sees it, for as
    /// long as this one is enabled. The newest hook is asked first.
    void AddGlobalInputHook();
    /// Has `OnDropFile` called for files dropped on the object or its children.
    void AcceptDroppedFiles();

    /// Has `OnUserMessage` called on the UI thread, unless the window is gone by then. Any thread.
    void PostUserMessage(int value) const { port_.Post(value); }
    /// The same, and waits until that has happened. Any thread.
    void SendUserMessage(int value) const { port_.Send(value); }

protected:
    explicit KXObject(KXObject* parent);
    /// The derived constructor makes the window, with this object as its sink.
    void AttachWindow(std::unique_ptr<platform::Window> window);

    virtual void OnUserMessage(int /*value*/) {}
    virtual void OnFirstActivate() {}
    /// Only the object that `Destroy` or `Delete` was called on hears it.
    virtual void OnDestroy() {}
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    /// Fills the background. A handler must not move, resize, create or delete windows.
    virtual void OnPaint(KXPaintContext& context);
    /// Returns whether a text control may type the character.
    virtual bool OnChar(int /*character*/) { return true; }
    virtual void OnCaptureChanged() {}
    virtual void OnMouse(KXMouse /*code*/) {}
    /// After the layout and the anchors were applied.
    virtual void OnSize() {}
    virtual void OnTimer(int /*id*/) {}
    /// Returns whether it took the file.
    virtual bool OnDropFile(const std::string& /*path*/) { return false; }
    virtual void OnGlobalInput(KXInputEvent& /*event*/) {}

    /// Turns the window's events into calls of the handlers above.
    virtual bool HandleMessage(const platform::Event& event);

    int scrollOffset_ = 0;

private:
    friend class KXTimer;
    class DispatchScope;

    struct Anchor {
        KXRef<KXObject> child;
        KXEdge edge;
        int margin;
    };

    bool OnEvent(const platform::Event& event) final;
    void DispatchTimer(int id);
    bool RunInputHooks(const platform::Event& event);
    void HandleMouse(KXMouse code);
    void HandleResize();
    void ApplyAnchors(KXPoint size);
    void MarkDestroyed();
    void DestroyWindows();
    void FreeDeletedChildren();

    KXObject* parent_;
    std::vector<KXObject*> children_;
    std::vector<std::unique_ptr<KXObject>> owned_;
    std::unique_ptr<platform::Window> window_;
    platform::MessagePort port_;
    std::shared_ptr<const KXLayout> layout_;
    std::vector<Anchor> anchors_;
    ClickCallback clickCallback_;
    KXColor background_ = kBlack;
    KXPoint minSize_;
    int freezeCount_ = 0;
    bool mouseInside_ = false;
    bool visible_ = false;
    bool greyed_ = false;
    bool activated_ = false;
    bool destroyed_ = false;
    bool deleted_ = false;
};

/// Constructs `T(parent, arguments...)`, owned by `parent`:
/// `ok_ = CreateChild<KXSystemButton>(this, KXPoint(15, 40), KXPoint(80, 30), "OK");`
template <class T, class Parent, class... Arguments>
T* CreateChild(Parent* parent, Arguments&&... arguments) {
    return parent->Adopt(std::make_unique<T>(parent, std::forward<Arguments>(arguments)...));
}

/// Keeps an object from painting for the length of a scope.
class KXRedrawFreeze {
public:
    explicit KXRedrawFreeze(KXObject& object) : object_(&object) { object.FreezeRedraw(); }
    ~KXRedrawFreeze() {
        if (object_) object_->UnfreezeRedraw();
    }
    KXRedrawFreeze(const KXRedrawFreeze&) = delete;
    KXRedrawFreeze& operator=(const KXRedrawFreeze&) = delete;

private:
    KXRef<KXObject> object_;
};

}  // namespace voxtrel
