#pragma once

#include <string>
#include <string_view>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

class KXTextBox;

/// Asks for a name, under the title. Names of scene items are stored as texts of any length, so
/// it takes one of any length. `DoModal` gives kAccepted or kCancelled.
class KXInputDialog : public KXWindow {
public:
    KXInputDialog(KXObject* owner, const std::string& title, std::string_view initialText);

    /// What was entered, once the dialog has ended.
    const std::string& GetText() const { return text_; }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnDestroy() override;
    bool OnChar(int character) override;

private:
    std::string label_;
    KXTextBox* box_;
    std::string text_;
};

}  // namespace voxtrel
