/*
 * Builds the frame that settings dialogs derive from: a footer with two buttons, a background, and
 * a helper for section titles. Cancel goes through Close, while OK goes through Accept, which
 * calls the derived class's OnAccept and then ends the modal loop. A derived OnPaint has to call
 * this one before it draws, since it fills the whole client area.
 */
#include "editor/dialogs/OptionsDialog.h"

#include "editor/dialogs/DialogFrame.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kFooterHeight = 42;
constexpr int kMargin = 15;
constexpr int kTitleHeight = 18;
constexpr float kFontSize = 11;
/// The footer's buttons, from the dialog's bottom right corner: Cancel, then OK.
constexpr KXPoint kButtonSize(120, 30);
constexpr int kButtonPitch = 126, kButtonsFromBottom = 36;
constexpr KXColor kBackground = HexColor(0xff211f1f);
constexpr KXColor kSeparator = HexColor(0xff4c4c4d);

}  // namespace

OptionsDialog::OptionsDialog(KXObject* owner, KXPoint clientSize, const std::string& title)
    : KXWindow(owner, {}, clientSize, title) {
    // `fromRight` counts buttons from the right edge: in a dialog 400 wide, 2 puts Cancel at 400 -
    // 252 = 148 and 1 puts OK at 274, which leaves 6 pixels between them.
    const auto footerButton = [&](int fromRight) {
        return KXRect(clientSize.x - fromRight * kButtonPitch, clientSize.y - kButtonsFromBottom,
                      kButtonSize.x, kButtonSize.y);
    };
    AddButton(footerButton(2), "Cancel", [this] { Close(); });
    AddButton(footerButton(1), "OK", [this] { Accept(); });
    CenterOnParent();
}

void OptionsDialog::AddButton(const KXRect& bounds, std::string label,
                              std::function<void()> action) {
    CreateChild<KXSystemButton>(this, bounds.Position(), bounds.Size(), std::move(label))
        ->SetClickAction(std::move(action));
}

void OptionsDialog::Accept() {
    // Must precede EndModal, so that the settings are stored by the time DoModal returns to a
    // caller that reads them.
    OnAccept();
    EndModal(kAccepted);
}

void OptionsDialog::OnPaint(KXPaintContext& context) {
    const KXPoint size = GetSize();
    context.FillRect(GetClientRect(), kBackground);
    context.FillRect({0, size.y - kFooterHeight, size.x, kFooterHeight}, kDialogFooter);
}

void OptionsDialog::PaintSection(KXPaintContext& context, std::string_view title, int top) const {
    const int lineY = top + kTitleHeight;
    context.DrawLine({kMargin, lineY}, {GetSize().x - kMargin, lineY}, kSeparator);
    context.SetTextColor(kLabelColor);
    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    context.DrawText(title, {kMargin + 1, top});
    context.SetFont("Tahoma", kFontSize);
}

}  // namespace voxtrel
