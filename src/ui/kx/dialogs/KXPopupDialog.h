#pragma once

#include <string>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// A message box, sized to its message. `DoModal` gives kAccepted for the first button and Enter,
/// and kCancelled for "NO", Escape and the close box.
class KXPopupDialog : public KXWindow {
public:
    enum class Buttons {
        Ok,
        YesNo,
        YesCancelsNo,  ///< "YES (CANCEL)" and "NO"
    };

    KXPopupDialog(KXObject* owner, const std::string& title, std::string message,
                  Buttons buttons = Buttons::Ok, bool offerDontShowAgain = false);

    const std::string& GetMessage() const { return message_; }
    bool DontShowAgain() const { return dontShowAgain_; }

protected:
    void OnPaint(KXPaintContext& context) override;
    bool OnChar(int character) override;

private:
    KXLayout MakeButtonRow(Buttons buttons);
    KXLayout MakeCheckBoxRow();

    std::string message_;
    bool dontShowAgain_ = false;
};

}  // namespace voxtrel
