#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kxsdk/core/event_bus.h"

namespace voxtrel::kxsdk::ui {

class painter;
class window;

/// Distances to the parent's edges that are kept when the parent is resized.
struct Anchors {
    std::optional<int> top, bottom, left, right;
};

struct Shadow {
    Point offset;
    int size = 20;
};

/// A rectangle in a window, with no native window of its own and no virtual handlers: it does what
/// is subscribed to its events. The tree owns nothing; a widget is a member of whoever shows it,
/// and comes to life in `Create`.
class widget : public event_object {
public:
    static constexpr int kTimerKey = 1;

    widget() = default;
    ~widget() override;

    /// Places the widget in `parent`, above its older siblings, and raises `created`.
    void Create(widget& parent, const Rect& rect);

    void SetName(std::string_view name) { name_ = name; }
    const std::string& GetName() const { return name_; }
    widget* GetParent() const { return parent_; }
    const std::vector<widget*>& GetChildren() const { return children_; }

    /// Only between `Create` and the end of the window.
    window& GetWindow() const;
    painter& GetPainter() const;

    void SetColor(Color color);
    Color GetColor() const { return color_; }

    /// In the parent's coordinates. Before `Create`, the rectangle is only stored.
    void SetRect(const Rect& rect);
    void SetPosition(Point position);
    void SetSize(Size size);
    const Rect& GetRect() const { return rect_; }
    int Width() const { return rect_.width; }
    int Height() const { return rect_.height; }
    /// The widget's area in its own coordinates.
    Rect LocalRect() const { return {0, 0, rect_.width, rect_.height}; }
    /// The widget's corner in the window's client area.
    Point ClientOrigin() const;
    /// Raises nothing, and leaves the widget's own children where they are.
    void ApplyAnchors(Size parentSize);

    void SetEnabled(bool on);
    void SetVisible(bool on);
    bool IsEnabled() const { return enabled_.own && enabled_.inherited; }
    bool IsVisible() const { return visible_.own && visible_.inherited; }
    bool HasFocus() const;

    void Invalidate();

    /// Raises `timer` repeatedly.
    void StartTimer(int intervalMs);
    void StopTimer();

    /// One widget in the process holds the mouse, and gets its moves and releases wherever they
    /// happen. When the system takes the mouse away, the holder gets a left release.
    void CaptureMouse();
    void ReleaseMouse();
    bool HasCapture() const { return Captured() == this; }
    static widget* Captured();

    bool tabStop = false;
    Anchors anchors;
    std::optional<Shadow> shadow;  ///< Drawn by the parent, under all its children.

private:
    friend class window;

    struct InheritedFlag {
        bool own;
        bool inherited = true;
    };

    void AttachAsRoot(window& window, Size size);
    void Place(const Rect& rect);
    void AddChild(widget& child);
    void RemoveChild(widget& child);
    void Propagate(InheritedFlag widget::*flag, bool value);
    void SetOwnFlag(InheritedFlag widget::*flag, bool on);
    void InvalidateInParent(const Rect& area);

    widget* parent_ = nullptr;
    platform::WeakRef<window> window_;
    std::vector<widget*> children_;
    std::string name_ = "Widget";
    Color color_{1, 0, 1};
    InheritedFlag visible_{false};
    InheritedFlag enabled_{true};
    bool placed_ = false;
    Rect rect_;
};

/// Widgets mostly go in the reverse order of their making, so the search starts at the end.
void EraseWidget(std::vector<widget*>& list, const widget& entry);

}  // namespace voxtrel::kxsdk::ui
