#include "ui/kx/dialogs/KXInputDialog.h"

#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

// The title stands over the entry as its label, for a frame may not show it.
constexpr KXPoint kClientSize(200, 100);
constexpr KXPoint kLabelCorner(13, 9);
constexpr KXPoint kBoxCorner(15, 35), kBoxSize(170, 15);
constexpr KXPoint kOkButton(15, 60), kCancelButton(105, 60);
constexpr KXColor kLabelColor{200, 200, 200};
constexpr float kLabelFontSize = 11;
constexpr KXPoint kButtonSize(80, 30);
constexpr KXColor kBackground{10, 11, 11};
/// The entry's frame reaches this far beyond the box, on the left only; the white field behind
/// the text is the box's size, raised a little.
constexpr int kFrameLeft = 2, kFrameTop = 4, kFrameBottom = 2;
constexpr int kFieldRaise = 2;

}  // namespace

KXInputDialog::KXInputDialog(KXObject* owner, const std::string& title,
                             std::string_view initialText)
    : KXWindow(owner, {}, kClientSize, title),
      label_(title),
      box_(CreateChild<KXTextBox>(this, kBoxCorner, kBoxSize, initialText)) {
    box_->SelectAll();
    box_->SetCharFilter([this](int character) { return OnChar(character); });
    CreateChild<KXSystemButton>(this, kOkButton, kButtonSize, "OK")->SetClickAction([this] {
        EndModal(kAccepted);
    });
    CreateChild<KXSystemButton>(this, kCancelButton, kButtonSize, "Cancel")->SetClickAction([this] {
        EndModal(kCancelled);
    });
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
    context.FillRect(GetClientRect(), kBackground);
    context.SetFont("Verdana", kLabelFontSize);
    context.SetTextColor(kLabelColor);
    context.DrawText(label_, kLabelCorner);
    const KXRect box = box_->GetBounds();
    const KXRect frame(box.x - kFrameLeft, box.y - kFrameTop, box.width + kFrameLeft,
                       box.height + kFrameTop + kFrameBottom);
    context.FillRect(frame, kBlack);
    context.DrawFrame(frame, kEntryFrame);
    context.FillRect(box.Moved(0, -kFieldRaise), kWhite);
}

}  // namespace voxtrel
