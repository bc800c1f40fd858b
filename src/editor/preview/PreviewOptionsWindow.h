#pragma once

#include "ui/kx/core/KXDropdownWindow.h"

namespace voxtrel {

class PreviewWindow;

/// The popup with the preview's overlay switches.
class PreviewOptionsWindow : public KXDropdownWindow {
public:
    static constexpr KXPoint kSize{300, 125};

    PreviewOptionsWindow(PreviewWindow* pane, KXPoint screenPosition);

protected:
    void OnPaint(KXPaintContext& context) override;
};

}  // namespace voxtrel
