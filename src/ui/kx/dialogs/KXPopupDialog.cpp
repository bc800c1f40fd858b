#include "ui/kx/dialogs/KXPopupDialog.h"

#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXColor kBackground{17, 18, 20};
constexpr KXColor kMessageColor{200, 200, 200};
constexpr float kFontSize = 11;
constexpr KXPoint kFirstSize(250, 70);

/// From the top: the message, the check box, the buttons; and the room beside and below.
constexpr int kMessageTop = 15, kBelowMessage = 30;
constexpr int kBelowCheckBox = 10, kAboveButtons = 5, kBelowButtons = 10;
constexpr int kBesideMessage = 40;
/// The message's box leaves this much of the dialog's height to the rows below it.
constexpr int kRoomForRows = 80;
constexpr KXPoint kButtonSize(80, 35), kWideButtonSize(120, 35);
/// A longer message wraps, so that the dialog stays within a small screen.
constexpr int kWidestMessage = 480;

}  // namespace

KXPopupDialog::KXPopupDialog(KXObject* owner, const std::string& title, std::string message,
                             Buttons buttons, bool offerDontShowAgain)
    : KXWindow(owner, {}, kFirstSize, title), message_(std::move(message)) {
    KXPaintContext measuring;
    measuring.SetFont("Verdana", kFontSize);
    const KXPoint text = measuring.MeasureText(message_, {kWidestMessage, 0});
    KXLayout column = KXLayout::Column().AddSpace(text.y + kBelowMessage);
    if (offerDontShowAgain) column.AddLayout(MakeCheckBoxRow()).AddSpace(kBelowCheckBox);
    column.AddSpace(kAboveButtons).AddLayout(MakeButtonRow(buttons));

    SetSize({text.x + kBesideMessage, column.GetMinSize().y + kBelowButtons});
    SetLayout(column);
    CenterOnParent();
}

KXLayout KXPopupDialog::MakeButtonRow(Buttons buttons) {
    const KXPoint size = buttons == Buttons::YesCancelsNo ? kWideButtonSize : kButtonSize;
    KXLayout row = KXLayout::Row().AddStretch();
    const auto addButton = [&](const char* label, int result) {
        auto* button = CreateChild<KXSystemButton>(this, KXPoint(), size, label);
        button->SetClickAction([this, result] { EndModal(result); });
        row.AddControl(button).AddStretch();
    };
    if (buttons == Buttons::Ok) {
        addButton("OK", kAccepted);
    } else {
        addButton(buttons == Buttons::YesNo ? "YES" : "YES (CANCEL)", kAccepted);
        addButton("NO", kCancelled);
    }
    return row;
}

KXLayout KXPopupDialog::MakeCheckBoxRow() {
    auto* box = CreateChild<KXCheckBox>(this, KXPoint(), &dontShowAgain_, "Don't show again");
    box->SetBackgroundColor(kBackground);
    // Enter and Escape only work while the dialog itself has the focus.
    box->SetClickAction([this] { SetFocus(); });
    return KXLayout::Row().AddStretch().AddControl(box).AddStretch();
}

void KXPopupDialog::OnPaint(KXPaintContext& context) {
    const auto [w, h] = GetSize();
    context.FillRect({0, 0, w, h}, kBackground);
    context.SetFont("Verdana", kFontSize);
    context.SetTextColor(kMessageColor);
    // As wide as the message was measured, so that it wraps where it did then.
    context.DrawText(message_,
                     {kBesideMessage / 2, kMessageTop, w - kBesideMessage, h - kRoomForRows},
                     KXPaintContext::kCenter);
}

bool KXPopupDialog::OnChar(int character) {
    EndModalOnKey(character);
    return true;
}

}  // namespace voxtrel
