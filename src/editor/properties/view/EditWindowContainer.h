#pragma once

#include "editor/properties/view/EditWindowPanel.h"

namespace voxtrel {

class KXScrollBar;
class ShortcutPanel;
class SidewaysScrollBar;

/// One page of the property editor: the section shortcuts above its scrolled rows. Hidden at first.
/// A page wider than its view scrolls sideways too, with a bar under the rows that shows only then.
class EditWindowContainer : public KXPanel {
public:
    EditWindowContainer(KXObject* parent, EditorContext& editor,
                        EditWindowPanel::Listener& listener, ControlSpan rows);

    EditWindowPanel& GetRowPanel() const { return *panel_; }
    KXScrollBar& GetScrollBar() const { return *scrollBar_; }
    SidewaysScrollBar& GetSidewaysScrollBar() const { return *sidewaysBar_; }

    /// Measures the rows' controls again, after their values or the view's size changed.
    void FitWidth();
    /// Scrolls both ways as little as it takes to show this part of the rows, given in the row
    /// panel's content coordinates.
    void Reveal(const KXRect& area);

protected:
    void OnSize() override;
    void OnGlobalInput(KXInputEvent& event) override;

private:
    ShortcutPanel* shortcuts_ = nullptr;
    int shortcutsHeight_ = 0;
    KXPanel* viewport_ = nullptr;
    /// Inside the viewport, as wide as the widest row: the sideways bar moves it.
    KXPanel* strip_ = nullptr;
    EditWindowPanel* panel_ = nullptr;
    KXScrollBar* scrollBar_ = nullptr;
    SidewaysScrollBar* sidewaysBar_ = nullptr;
};

}  // namespace voxtrel
