#pragma once

#include <string>
#include <string_view>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

class KXScrollBar;

/// Shows an RTF document in a dark scrolling window with a "Close" button. Run it with `DoModal`.
class RichTextWindow : public KXWindow {
public:
    RichTextWindow(KXObject* owner, KXPoint clientSize, const std::string& title,
                   std::string_view document);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnGlobalInput(KXInputEvent& event) override;

private:
    KXScrollBar* scrollBar_ = nullptr;
};

}  // namespace voxtrel
