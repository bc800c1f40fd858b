#pragma once

#include "ui/kx/controls/KXControl.h"
#include "ui/kx/controls/KXTextControl.h"

namespace voxtrel {

class KXButton;

/// The text field of a search bar. It reports Change when it gains or loses the focus, and End
/// when its text was edited.
class KXBrowserSearchBox : public KXTextControl, public KXControl {
public:
    /// The text of an empty box that does not have the focus.
    static constexpr std::string_view kPlaceholder = "Search...";

    KXBrowserSearchBox(KXObject* parent, KXPoint position, KXPoint size);

    /// Leaves the box empty and focused, and reports that.
    void Clear();
    bool OnChar(int character) override;

protected:
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnGlobalInput(KXInputEvent& event) override;
};

/// A search field with a magnifier and a clear button. It reports End after every edit.
class KXBrowserSearch : public KXPanelControl {
public:
    KXBrowserSearch(KXObject* parent, KXPoint position, KXPoint size);

    /// The placeholder while the box is empty and does not have the focus.
    std::string GetText() const { return box_->GetText(); }
    /// What to search for: empty in place of the placeholder.
    std::string GetQuery() const;
    KXBrowserSearchBox& GetBox() const { return *box_; }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnSize() override;
    void OnSetFocus() override;

private:
    void OnBoxNotify(KXPhase phase);

    KXBrowserSearchBox* box_;
    KXButton* clearButton_;
};

}  // namespace voxtrel
