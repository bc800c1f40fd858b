/*
 * Puts a page's shortcuts, rows and two scroll bars together and keeps their sizes in step. The
 * row panel lies in a strip and the strip in a viewport: the vertical bar scrolls the panel, the
 * sideways bar moves the strip. A change of size runs FitWidth, which lets the panel choose its
 * layout first and then sizes the sideways bar, the strip and the panel to the result. The panel
 * calls Reveal back when the focus has moved, and that drives both bars.
 */
#include "editor/properties/view/EditWindowContainer.h"

#include <algorithm>
#include <utility>

#include "editor/properties/view/PageStyle.h"
#include "editor/properties/view/ShortcutPanel.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/panes/KXScrollBar.h"
#include "ui/kx/panes/SidewaysScrollBar.h"

namespace voxtrel {
namespace {

/// Turns a wheel's value into pixels, as the vertical scroll bar does.
constexpr int kWheelStepDivisor = 12;

}  // namespace

EditWindowContainer::EditWindowContainer(KXObject* parent, EditorContext& editor,
                                         EditWindowPanel::Listener& listener, ControlSpan rows)
    : KXPanel(parent) {
    Hide();
    SetBackgroundColor(kPageSeam);
    viewport_ = CreateChild<KXPanel>(this);
    viewport_->SetBackgroundColor(kPageBackground);
    strip_ = CreateChild<KXPanel>(viewport_);
    strip_->SetBackgroundColor(kPageBackground);
    panel_ = CreateChild<EditWindowPanel>(strip_, editor, listener, rows);
    panel_->SetRevealCallback([this](const KXRect& area) { Reveal(area); });
    scrollBar_ = CreateChild<KXScrollBar>(this, panel_);
    sidewaysBar_ = CreateChild<SidewaysScrollBar>(this, strip_);
    // Without height it takes no room until FitWidth finds the rows wider than the view.
    sidewaysBar_->SetSize({sidewaysBar_->GetSize().x, 0});

    shortcuts_ = CreateChild<ShortcutPanel>(this, editor);
    ShortcutPanel* shortcuts = shortcuts_;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].IsHeader()) continue;
        // The index counts all rows, not just headers, because ScrollToSection looks it up in the
        // bands.
        shortcuts->AddButton(std::string(rows[i].label), rows[i].icon, [this, i] {
            panel_->ScrollToSection(i);
            Redraw();
        });
    }
    const KXLayout body = KXLayout::Row().AddControl(viewport_, true).AddControl(scrollBar_);
    // The space keeps the sideways bar out of the corner under the vertical one.
    const KXLayout bottom =
        KXLayout::Row().AddControl(sidewaysBar_, true).AddSpace(KXScrollBar::kWidth);
    SetLayout(KXLayout::Column()
                  .AddControl(shortcuts)
                  .AddSpace(1)
                  .AddLayout(body, true)
                  .AddLayout(bottom));
    AddGlobalInputHook();
}

void EditWindowContainer::OnSize() {
    FitWidth();
}

void EditWindowContainer::OnGlobalInput(KXInputEvent& event) {
    const bool overRows = viewport_->GetClientRect().Contains(viewport_->GetCursorPosition());
    if (event.code != KXInput::SideWheel || !IsVisible() || !overRows) return;
    event.proceed = false;
    // As on Windows, a positive value turns toward the right.
    sidewaysBar_->ScrollBy(-event.value / kWheelStepDivisor);
}

void EditWindowContainer::FitWidth() {
    const int view = GetSize().x - KXScrollBar::kWidth;
    panel_->FitTo(view);
    const int width = std::max(view, panel_->GetContentWidth());
    // The bar takes room from the rows only while they do not fit.
    const int barHeight = width > view ? SidewaysScrollBar::kHeight : 0;
    // The shortcuts take more rows where the pane is narrow.
    const bool shortcutsChanged =
        std::exchange(shortcutsHeight_, shortcuts_->GetSize().y) != shortcuts_->GetSize().y;
    // The layout gives the viewport its new height, so it has to run before the strip copies that
    // height below.
    if (sidewaysBar_->GetSize().y != barHeight || shortcutsChanged) {
        sidewaysBar_->SetSize({sidewaysBar_->GetSize().x, barHeight});
        GetLayout()->Apply(GetSize());
    }
    strip_->SetSize({width, viewport_->GetSize().y});
    panel_->SetWidth(width);
    sidewaysBar_->ScrollTo(sidewaysBar_->Offset());
    scrollBar_->Redraw();
}

void EditWindowContainer::Reveal(const KXRect& area) {
    sidewaysBar_->Reveal(area.x, area.x + area.width);
    const int view = viewport_->GetSize().y;
    const int offset = panel_->GetScrollOffset();
    // Offsets are zero or negative. With a view of 300, an area at 400 that is 20 high and an
    // offset of 0, 420 lies past the view, and the new offset is 300 - 400 - 20 = -120.
    if (area.y + area.height + offset > view) {
        scrollBar_->ScrollTo(view - area.y - area.height);
    } else if (area.y + offset < 0) {
        scrollBar_->ScrollTo(-area.y);
    }
}

}  // namespace voxtrel
