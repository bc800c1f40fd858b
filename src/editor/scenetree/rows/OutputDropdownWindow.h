#pragma once

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

class EditorContext;
class ModelSlot;

/// The popup under a row's group button, which sets the output groups of the row's model and
/// whether it emits particles. It hides when it loses the focus; its row deletes it.
class OutputDropdownWindow final : public KXWindow {
public:
    OutputDropdownWindow(KXObject* owner, EditorContext& editor, ModelSlot& row,
                         KXPoint screenPosition);

    /// Whether the pointer was on the row's group button when the focus went.
    bool LeftForButton() const { return leftForButton_; }

private:
    static constexpr int kNoButton = -1;

    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnKillFocus() override;

    int FindButtonAtCursor() const;
    void Toggle(int button);

    EditorContext& editor_;
    ModelSlot& row_;
    int hovered_ = kNoButton;  ///< A group, or one more than the last for the emitter.
    bool leftForButton_ = false;
};

}  // namespace voxtrel
