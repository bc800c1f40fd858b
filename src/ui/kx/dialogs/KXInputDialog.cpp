#include "ui/kx/dialogs/KXInputDialog.h"

#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kMaxCharacters = 24;
constexpr KXPoint kButtonSize(80, 30);

}  // namespace

KXInputDialog::KXInputDialog(KXObject* owner, const std::string& title,
                             std::string_view initialText)
    : KXWindow(owner, {}, {200, 80}, title),
      box_(CreateChild<KXTextBox>(this, KXPoint(15, 15), KXPoint(170, 15), initialText)) {
    box_->SetLengthLimit(kMaxCharacters);
    box_->SelectAll();
    box_->SetCharFilter([this](int character) { return OnChar(character); });
    CreateChild<KXSystemButton>(this, KXPoint(15, 40), kButtonSize, "OK")->SetClickAction([this] {
        EndModal(kAccepted);
    });
    CreateChild<KXSystemButton>(this, KXPoint(105, 40), kButtonSize, "Cancel")
        ->SetClickAction([this] { EndModal(kCancelled); });
    CenterOnParent();
    box_->SetFocus();
}

bool KXInputDialog::OnChar(int character) {
    EndModalOnKey(character);
    return true;
}

void KXInputDialog::OnDestroy() {
    text_ = box_->GetText();
}

void KXInputDialog::OnPaint(KXPaintContext& context) {
    context.FillRect(GetClientRect(), {10, 11, 11});
    const KXRect box = box_->GetBounds();
    const KXRect frame(box.x - 2, box.y - 4, box.width + 4, box.height + 6);
    context.FillRect(frame, kBlack);
    context.DrawFrame(frame, kEntryFrame);
    context.FillRect(box.Moved(0, -2), kWhite);
}

}  // namespace voxtrel
