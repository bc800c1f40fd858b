#pragma once

#include <optional>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// A window that drops from a button, and goes as a menu does: when the focus leaves it for
/// another window, or at Escape. It then hides, and stays until its opener deletes it.
///
///     if (dropdown_) {
///         const bool wasOpen = dropdown_->IsVisible() || dropdown_->WasDismissedOn(*button);
///         dropdown_->Delete();
///         if (wasOpen) return;  // The press on the button was what closed it.
///     }
class KXDropdownWindow : public KXWindow {
public:
    KXDropdownWindow(KXObject* owner, KXPoint screenPosition, KXPoint size);

    /// Shows it with the focus, which it needs in order to hear when to go.
    void Open();
    /// Whether the press that took its focus was on `control`, or on that area of its client.
    bool WasDismissedOn(const KXObject& control) const {
        return WasDismissedIn(control, control.GetClientRect());
    }
    bool WasDismissedIn(const KXObject& control, const KXRect& area) const;

protected:
    void OnKillFocus() override;
    void OnGlobalInput(KXInputEvent& event) override;

private:
    std::optional<KXPoint> dismissalPoint_;  ///< On the screen.
};

}  // namespace voxtrel
