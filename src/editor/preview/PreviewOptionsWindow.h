#pragma once

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

class PreviewWindow;

/// The popup with the preview's overlay switches. It hides itself when it loses the focus.
class PreviewOptionsWindow : public KXWindow {
public:
    static constexpr KXPoint kSize{300, 125};

    PreviewOptionsWindow(PreviewWindow* pane, KXPoint screenPosition);

    /// Where the pointer was, on the screen, when the popup last hid itself.
    KXPoint GetDismissalPoint() const { return dismissalPoint_; }

protected:
    void OnKillFocus() override;
    void OnPaint(KXPaintContext& context) override;

private:
    KXPoint dismissalPoint_;
};

}  // namespace voxtrel
