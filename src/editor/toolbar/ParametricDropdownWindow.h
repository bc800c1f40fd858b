#pragma once

#include "foundation/records/ParametricSettings.h"
#include "ui/kx/core/KXDropdownWindow.h"
#include "ui/kx/core/KXPanel.h"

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

/// The row of shapes that drops from the tool bar. A press on one adds it to the scene and closes
/// the row, as a menu's choice does.
class ParametricDropdownWindow : public KXDropdownWindow {
public:
    ParametricDropdownWindow(KXObject* owner, EditorContext& editor, KXPoint screenPosition);

private:
    void OnPaint(KXPaintContext& context) override;
};

}  // namespace voxtrel
