#pragma once

#include <string>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// A tool tip with a bold title and a wrapped text. It takes neither the focus nor the pointer; its
/// owner hides it.
class KXHelpTip : public KXWindow {
public:
    explicit KXHelpTip(KXObject* parent);

    void ShowAt(KXPoint screenPoint, std::string title, std::string text);

protected:
    void OnPaint(KXPaintContext& context) override;

private:
    std::string title_;
    std::string text_;
};

}  // namespace voxtrel
