#pragma once

#include "editor/properties/view/EditWindowPanel.h"

namespace voxtrel {

class KXScrollBar;

/// One page of the property editor: the section shortcuts above its scrolled rows. Hidden at first.
class EditWindowContainer : public KXPanel {
public:
    EditWindowContainer(KXObject* parent, EditorContext& editor,
                        EditWindowPanel::Listener& listener, ControlSpan rows);

    EditWindowPanel& GetRowPanel() const { return *panel_; }
    KXScrollBar& GetScrollBar() const { return *scrollBar_; }

protected:
    void OnSize() override;

private:
    EditWindowPanel* panel_ = nullptr;
    KXScrollBar* scrollBar_ = nullptr;
};

}  // namespace voxtrel
