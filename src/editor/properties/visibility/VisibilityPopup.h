#pragma once

#include <string>
#include <vector>

#include "ui/kx/controls/KXControl.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

class KXBrowserSearch;
class KXScrollBar;

/// A mesh's name and its check box. It reports Change once the box has been clicked.
class VisibilitySlot : public KXPanelControl {
public:
    VisibilitySlot(KXObject* parent, size_t mesh, std::string label, bool checked);

    size_t GetMesh() const { return mesh_; }
    bool IsChecked() const { return checked_; }
    void SetChecked(bool checked);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    size_t mesh_;
    std::string label_;
    bool checked_;
    bool hover_ = false;
};

/// The "Mesh Visibility" dialog. It edits the flags in place, and reports Change for every edit.
/// After any other result than kAccepted its caller puts back what there was.
class VisibilityPopup final : public KXWindow, public KXControl {
public:
    /// `enabled` is fitted to the number of names; new meshes are on.
    VisibilityPopup(KXObject* owner, std::vector<std::string> names, std::vector<uint8_t>& enabled);

private:
    void OnPaint(KXPaintContext& context) override;
    void OnGlobalInput(KXInputEvent& event) override;

    void OnSearchChanged();
    void RebuildList();
    void OnSlotToggled(const VisibilitySlot& toggled);

    std::vector<std::string> names_;
    std::vector<uint8_t>& enabled_;
    std::string filter_;  ///< In lower case.
    KXBrowserSearch* search_;
    KXPanel* list_;
    KXScrollBar* scrollBar_;
    std::vector<VisibilitySlot*> slots_;
};

}  // namespace voxtrel
