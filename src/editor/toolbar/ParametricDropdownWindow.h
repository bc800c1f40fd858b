#pragma once

#include <optional>

#include "foundation/records/ParametricSettings.h"
#include "ui/kx/core/KXPanel.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

class EditorContext;

/// The picture of one shape, which lights up under the pointer.
class ParametricButton : public KXPanel {
public:
    ParametricButton(KXObject* parent, KXPoint position, ParametricKind kind);

private:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    /// Hands the focus back, so that the window hears when it goes elsewhere.
    void OnSetFocus() override { GetParent()->SetFocus(); }

    ParametricKind kind_;
    bool hovered_ = false;
};

/// The row of shapes that drops from the tool bar. Each press on one adds it to the scene; the row
/// hides itself when it loses the focus.
class ParametricDropdownWindow : public KXWindow {
public:
    ParametricDropdownWindow(KXObject* owner, EditorContext& editor, KXPoint screenPosition);

    /// Where on the screen the pointer was when it last lost the focus.
    const std::optional<KXPoint>& GetFocusLossPoint() const { return focusLossPoint_; }

private:
    void OnKillFocus() override;
    void OnPaint(KXPaintContext& context) override;

    std::optional<KXPoint> focusLossPoint_;
};

}  // namespace voxtrel
