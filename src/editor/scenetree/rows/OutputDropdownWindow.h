#pragma once

#include "ui/kx/core/KXDropdownWindow.h"

namespace voxtrel {

class EditorContext;
class ModelSlot;

/// The popup under a row's group button, which sets the output groups of the row's model and
/// whether it emits particles. Its row deletes it.
class OutputDropdownWindow final : public KXDropdownWindow {
public:
    OutputDropdownWindow(KXObject* owner, EditorContext& editor, ModelSlot& row,
                         KXPoint screenPosition);

private:
    static constexpr int kNoButton = -1;

    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

    int FindButtonAtCursor() const;
    void Toggle(int button);

    EditorContext& editor_;
    ModelSlot& row_;
    int hovered_ = kNoButton;  ///< A group, or one more than the last for the emitter.
};

}  // namespace voxtrel
