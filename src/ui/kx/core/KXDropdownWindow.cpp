#include "ui/kx/core/KXDropdownWindow.h"

namespace voxtrel {

KXDropdownWindow::KXDropdownWindow(KXObject* owner, KXPoint screenPosition, KXPoint size)
    : KXWindow(owner, screenPosition, size, "", kPopup | kTopmost) {
    AddGlobalInputHook();
}

void KXDropdownWindow::Open() {
    Show(true);
    SetFocus();
}

bool KXDropdownWindow::WasDismissedIn(const KXObject& control, const KXRect& area) const {
    return dismissalPoint_ && area.Contains(control.ScreenToClient(*dismissalPoint_));
}

void KXDropdownWindow::OnKillFocus() {
    if (!IsVisible()) return;
    for (const KXObject* focus = GetFocusedObject(); focus; focus = focus->GetParent()) {
        // Taken back from a child, so that the window hears when the focus leaves for good.
        if (focus == this) return SetFocus();
    }
    dismissalPoint_ = GetScreenCursor();
    Hide();
}

void KXDropdownWindow::OnGlobalInput(KXInputEvent& event) {
    if (event.code != KXInput::KeyDown || event.value != key::kEscape || !IsVisible()) return;
    // The key is the dropdown's, as it would be a menu's: the window's shortcut does not run.
    event.proceed = false;
    Hide();
}

}  // namespace voxtrel
