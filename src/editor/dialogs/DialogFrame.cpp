#include "editor/dialogs/DialogFrame.h"

#include "ui/kx/controls/KXButton.h"

namespace voxtrel {
namespace {

/// From the dialog's bottom right corner.
constexpr KXPoint kCloseFromCorner(95, 40);
constexpr KXPoint kCloseSize(85, 30);

}  // namespace

void AddCloseButton(KXWindow& dialog, KXPoint clientSize) {
    CreateChild<KXSystemButton>(&dialog, clientSize - kCloseFromCorner, kCloseSize, "Close")
        ->SetClickAction([&dialog] { dialog.Close(); });
}

}  // namespace voxtrel
