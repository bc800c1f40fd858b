#pragma once

#include <string>
#include <vector>

#include "ui/kxsdk/core/ime_state.h"
#include "ui/kxsdk/core/native_window.h"
#include "ui/kxsdk/core/painter.h"
#include "ui/kxsdk/core/widget.h"

namespace voxtrel::kxsdk::ui {

/// A resizable top-level window and the tree of widgets that fills it. A dialog derives from it,
/// keeps its controls as members, and lives on its caller's stack:
///
///     MyDialog dialog(owner);
///     dialog.GetNative().CenterOnOwner();
///     dialog.GetNative().RunModal();
///
/// The window itself raises `focus_gained` and `focus_lost` when it gains and loses the keyboard.
class window : public event_object {
public:
    /// Hidden at first. `owner` is a window of either toolkit, or null. `rect` gives the outer
    /// corner on the screen and the size of the client area.
    window(platform::Window* owner, const std::string& title, const Rect& rect);
    ~window() override;

    widget& GetRoot() { return root_; }
    native_window& GetNative() { return native_; }
    painter& GetPainter() { return painter_; }
    ime_state& GetImeState() { return ime_; }

    widget* GetFocusWidget() const { return focus_.Get(); }
    void SetFocusWidget(widget* target, FocusReason reason);
    void FocusNext();
    void FocusPrevious();

    /// The deepest visible widget at a point of the client area, enabled or not.
    widget* WidgetAt(Point point);
    bool HasHandlerAtCursor(event_id id);

    /// Hands an input event to the widget that it is meant for.
    void RouteInput(event_id id, event_value value = {});
    /// Paints a widget and its descendants as far as they meet `update`.
    void PaintWidget(widget& target, const Rect& update);

private:
    friend class widget;

    /// Null when the widget there is disabled.
    widget* EnabledWidgetAtCursor();
    void RoutePress(event_id id, event_value button);
    void RouteMove();
    size_t FindFocusInTabOrder();
    void FocusFirstEligible(size_t focusIndex, size_t from, size_t stride);
    void Forget(const widget& gone);

    native_window native_;
    painter painter_;
    ime_state ime_;
    std::vector<widget*> tabOrder_;
    platform::WeakRef<widget> focus_;
    platform::WeakRef<widget> hover_;
    widget root_;
};

/// The pointer in a widget's own coordinates.
Point GetCursorPosition(const widget& target);

}  // namespace voxtrel::kxsdk::ui
