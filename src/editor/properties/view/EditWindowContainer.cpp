#include "editor/properties/view/EditWindowContainer.h"

#include "editor/properties/view/PageStyle.h"
#include "editor/properties/view/ShortcutPanel.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/panes/KXScrollBar.h"

namespace voxtrel {

EditWindowContainer::EditWindowContainer(KXObject* parent, EditorContext& editor,
                                         EditWindowPanel::Listener& listener, ControlSpan rows)
    : KXPanel(parent) {
    Hide();
    SetBackgroundColor(kPageSeam);
    auto* viewport = CreateChild<KXPanel>(this);
    viewport->SetBackgroundColor(kPageBackground);
    panel_ = CreateChild<EditWindowPanel>(viewport, editor, listener, rows);
    scrollBar_ = CreateChild<KXScrollBar>(this, panel_);

    auto* shortcuts = CreateChild<ShortcutPanel>(this, editor);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].IsHeader()) continue;
        shortcuts->AddButton(std::string(rows[i].label), rows[i].icon, [this, i] {
            panel_->ScrollToSection(i);
            Redraw();
        });
    }
    const KXLayout body = KXLayout::Row().AddControl(viewport, true).AddControl(scrollBar_);
    SetLayout(KXLayout::Column().AddControl(shortcuts).AddSpace(1).AddLayout(body, true));
}

void EditWindowContainer::OnSize() {
    panel_->SetWidth(GetSize().x - KXScrollBar::kWidth);
}

}  // namespace voxtrel
