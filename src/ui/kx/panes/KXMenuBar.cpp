/*
 * Lays titles out from left to right, and turns a press on one into a call to the delegate, which
 * returns when that title's menu has closed. Meanwhile a local `MenuBarTitles`, passed through
 * `KXPopupMenu`, tells the platform where the titles are and brings back the one that the pointer
 * went to. The loop in `RunMenus` then opens that title's menu. The delegate's code may destroy
 * the bar, so its state is checked after each menu.
 */
#include "ui/kx/panes/KXMenuBar.h"

#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/core/KXPalette.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

constexpr float kFontSize = 11;
constexpr int kTitlePadding = 20;
constexpr int kItemHeight = 28;
constexpr KXPoint kMenuBarPosition(10, 0);
/// Below the items: the bar's bottom edge, and the pane's frame around its own bar.
constexpr int kEdge = 1;
constexpr KXColor kTitleColor{150, 150, 150};
constexpr KXColor kHighlight{65, 65, 65}, kHighlightedTitle{200, 200, 200};
constexpr KXColor kPaneHighlight{54, 56, 61};

}  // namespace

KXMenuBar::KXMenuBar(KXObject* parent, KXMenuBarDelegate* delegate)
    : KXMenuBar(parent, delegate, kMenuBarPosition, "Verdana", kItemHeight) {}

// Starts with no width, and `AddMenu` widens it. `fontName` is kept as a pointer, so it must
// outlive the bar, as a literal does.
KXMenuBar::KXMenuBar(KXObject* parent, KXMenuBarDelegate* delegate, KXPoint position,
                     const char* fontName, int itemHeight)
    : KXPanel(parent, position, {0, itemHeight + 2 * kEdge}),
      delegate_(delegate),
      fontName_(fontName),
      itemHeight_(itemHeight) {}

void KXMenuBar::AddMenu(int menuIndex, std::string title) {
    const int left = items_.empty() ? 0 : items_.back().area.Right();
    // A first text 40 wide gives a title from 0 to 60, and the next title starts at 60.
    const int width = MeasureText(title, fontName_, kFontSize).x + kTitlePadding;
    items_.push_back({menuIndex, {left, 0, width, itemHeight_}, std::move(title)});
    SetSize({left + width, itemHeight_ + 2 * kEdge});
}

int KXMenuBar::ItemAt(KXPoint point) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].area.Touches(point)) return int(i);
    }
    return kNoItem;
}

void KXMenuBar::OnMouse(KXMouse code) {
    // While a menu is open, the highlight stays on its title and no second `RunMenus` can start.
    if (popupOpen_) return;
    const bool points = code == KXMouse::Move || IsLeftPress(code);
    highlighted_ = points ? ItemAt(GetContentCursor()) : kNoItem;
    if (IsLeftPress(code) && highlighted_ != kNoItem) {
        RunMenus(highlighted_);
        if (IsDestroyed()) return;
        highlighted_ = kNoItem;
    }
    Redraw();
}

void KXMenuBar::RunMenus(int item) {
    platform::MenuBarTitles bar;
    for (const Item& each : items_) {
        // Screen coordinates, in the order of `items_`, so that the index in `passedTo` is also an
        // index into `items_`.
        const KXPoint corner = ClientToScreen(each.area.Position());
        bar.titles.push_back({corner.x, corner.y, each.area.width, each.area.height});
    }
    // A menu that the pointer leaves for another title gives way to that title's menu.
    while (item != kNoItem) {
        highlighted_ = item;
        // The delegate does not return until the menu has closed, so the highlight has to be
        // painted first.
        RedrawNow();
        const Item& shown = items_[size_t(item)];
        const KXPoint corner = GetPosition();
        bar.shown = item;
        // Cleared for each round. A value left from the round before would open that menu again.
        bar.passedTo = kNoItem;
        KXPopupMenu::SetNextMenuBar(&bar);
        popupOpen_ = true;
        // The delegate wants the parent's coordinates: a title at 60 in a bar at 10 is passed as
        // 70.
        delegate_->OnMenu(shown.menuIndex, shown.area.Moved(corner.x, corner.y));
        // If the delegate showed no menu, the pointer is still set, and would outlast the local
        // `bar`. This comes before the check below because the early return ends `bar` too.
        KXPopupMenu::SetNextMenuBar(nullptr);
        if (IsDestroyed()) return;
        popupOpen_ = false;
        item = bar.passedTo;
    }
}

void KXMenuBar::PaintItems(KXPaintContext& context, int offset, KXColor highlight,
                           KXColor highlightedText) const {
    context.SetFont(fontName_, kFontSize);
    for (size_t i = 0; i < items_.size(); ++i) {
        const KXRect area = items_[i].area.Moved(0, offset);
        const bool highlighted = int(i) == highlighted_;
        if (highlighted) context.FillRect(area, highlight);
        context.SetTextColor(highlighted ? highlightedText : kTitleColor);
        context.DrawText(items_[i].title, area, KXPaintContext::kCenter | KXPaintContext::kMiddle);
    }
}

void KXMenuBar::OnPaint(KXPaintContext& context) {
    context.FillRect({0, 0, GetSize().x, kItemHeight}, kBandFace);
    PaintItems(context, 0, kHighlight, kHighlightedTitle);
}

// The base adds the edges back: a height of 24 gives titles of 22 and a bar of 24.
KXPanelMenuBar::KXPanelMenuBar(KXObject* parent, KXMenuBarDelegate* delegate, KXPoint position,
                               KXPoint size)
    : KXMenuBar(parent, delegate, position + KXPoint(kEdge, kEdge), "Tahoma", size.y - 2 * kEdge) {}

void KXPanelMenuBar::OnPaint(KXPaintContext& context) {
    const auto [w, h] = GetSize();
    context.DrawLine({0, 0}, {w, 0}, kBandHighlight);
    context.FillRect({0, 1, w, h - 1}, kStripFace);
    PaintItems(context, 1, kPaneHighlight, kTitleColor);
}

}  // namespace voxtrel
