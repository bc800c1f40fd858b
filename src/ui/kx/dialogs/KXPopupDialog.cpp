#include "ui/kx/dialogs/KXPopupDialog.h"

#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXColor kBackground{17, 18, 20};
constexpr float kFontSize = 11;

}  // namespace

KXPopupDialog::KXPopupDialog(KXObject* owner, const std::string& title, std::string message,
                             Buttons buttons, bool offerDontShowAgain)
    : KXWindow(owner, {}, {250, 70}, title), message_(std::move(message)) {
    const KXPoint text = MeasureText(message_, "Verdana", kFontSize);
    KXLayout column = KXLayout::Column().AddSpace(text.y + 30);
    if (offerDontShowAgain) column.AddLayout(MakeCheckBoxRow()).AddSpace(10);
    column.AddSpace(5).AddLayout(MakeButtonRow(buttons));

    SetSize({text.x + 40, column.GetMinSize().y + 10});
    SetLayout(column);
    CenterOnParent();
}

KXLayout KXPopupDialog::MakeButtonRow(Buttons buttons) {
    const KXPoint size(buttons == Buttons::YesCancelsNo ? 120 : 80, 35);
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
    context.SetTextColor({200, 200, 200});
    context.DrawText(message_, {5, 15, w - 10, h - 80}, KXPaintContext::kCenter);
}

bool KXPopupDialog::OnChar(int character) {
    EndModalOnKey(character);
    return true;
}

}  // namespace voxtrel
