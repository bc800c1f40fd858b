/*
 * Divides a panel between two panes with a bar that can be dragged or turned. Changes of the split
 * end in `UpdateLayout`, which fixes the first pane's extent and lets the second stretch. The
 * direction is kept in the bar alone, and `Along` reads it to pick x or y. `SetPanes` must come
 * before the other layout calls, which use `first_`; it is also the one that does not report
 * through `onChanged_`.
 */
#include "editor/library/common/SplitPanel.h"

#include <algorithm>

#include "editor/library/common/BrowserStyle.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kBarThickness = 9;
constexpr int kGripReach = 15;
constexpr int kSmallestFirstPane = 75;
constexpr int kRoomAfterFirstPane = 100;

}  // namespace

SplitPanelBar::SplitPanelBar(KXObject* parent)
    : KXPanel(parent, {}, {kBarThickness, kBarThickness}) {}

void SplitPanelBar::SetVertical(bool vertical) {
    vertical_ = vertical;
    // Back to a square of 9 by 9, so that the length the bar had in its old direction does not
    // become its thickness in the new one.
    SetSize({kBarThickness, kBarThickness});
    Redraw();
}

void SplitPanelBar::OnPaint(KXPaintContext& context) {
    KXPanel::OnPaint(context);
    const auto drawLine = [&](int across, int from, int to, KXColor color) {
        if (vertical_) return context.DrawLine({across, from}, {across, to}, color);
        context.DrawLine({from, across}, {to, across}, color);
    };
    const int length = vertical_ ? GetSize().y : GetSize().x;
    drawLine(0, 0, length, kBrowserHighlightEdge);
    // The grip is a short line in the middle: on a bar 200 long it runs from 85 to 115.
    drawLine(kBarThickness / 2, length / 2 - kGripReach, length / 2 + kGripReach,
             HexColor(0xff676666));
    drawLine(kBarThickness - 1, 0, length, HexColor(0xff525050));
}

void SplitPanelBar::OnMouse(KXMouse code) {
    if (code == KXMouse::Enter)
        SetCursorShape(vertical_ ? KXCursor::SizeWestEast : KXCursor::SizeNorthSouth);
    if (code == KXMouse::Leave) SetCursorShape(KXCursor::Arrow);
}

SplitPanel::SplitPanel(KXObject* parent, std::function<void()> onChanged)
    : KXPanel(parent), onChanged_(std::move(onChanged)), bar_(CreateChild<SplitPanelBar>(this)) {
    bar_->SetClickCallback([this](KXMouse code) { OnBarMouse(code); });
}

void SplitPanel::SetPanes(KXPanel* first, KXPanel* second) {
    first_ = first;
    second_ = second;
    UpdateLayout(kSmallestFirstPane);
}

void SplitPanel::SetVertical(bool vertical) {
    bar_->SetVertical(vertical);
    // The bar was turned first, so `Along` already measures the new direction: a panel of 600 by
    // 400 turned to a vertical divider gives the first pane 300.
    UpdateLayout(std::max(Along(GetSize()) / 2, kSmallestFirstPane));
    onChanged_();
}

void SplitPanel::SetSplitPosition(KXPoint firstPaneSize) {
    UpdateLayout(std::max(Along(firstPaneSize), kSmallestFirstPane));
    onChanged_();
}

void SplitPanel::SetSplit(const BrowserSplit& split) {
    // Turns the bar directly, because `SetVertical` would halve the room and report a change of
    // its own. It must precede the position, whose x or y is chosen by the direction.
    bar_->SetVertical(split.vertical);
    SetSplitPosition(split.firstPartSize);
}

bool SplitPanel::IsCursorOverFirstPane() const {
    // The nearer half of the bar counts as the first pane: with a pane of 200, positions up to 203
    // belong to it.
    return Along(GetCursorPosition()) < Along(first_->GetSize()) + kBarThickness / 2;
}

void SplitPanel::UpdateLayout(int firstExtent) {
    // Only the extent along the divider's path is chosen; across it the pane takes the panel's
    // full size.
    first_->SetSize(IsVertical() ? KXPoint(firstExtent, GetSize().y)
                                 : KXPoint(GetSize().x, firstExtent));
    KXLayout layout = IsVertical() ? KXLayout::Row() : KXLayout::Column();
    SetLayout(layout.AddControl(first_).AddControl(bar_).AddControl(second_, /*stretch=*/true));
}

void SplitPanel::OnBarMouse(KXMouse code) {
    if (IsLeftPress(code)) {
        // The move is measured from the press, not from the last message, so limits reached on the
        // way leave no error: the divider meets the pointer again when it comes back.
        dragStartCursor_ = GetScreenCursor();
        dragStartSize_ = first_->GetSize();
        bar_->CaptureMouse();
    } else if (code == KXMouse::LeftUp) {
        bar_->ReleaseMouseCapture();
    } else if (code == KXMouse::Move && bar_->HasMouseCapture()) {
        // With a start size of 200, a pointer moved on by 30 asks for 230.
        const int wanted = Along(dragStartSize_ + GetScreenCursor() - dragStartCursor_);
        // In a panel too small for both limits, the first pane's holds.
        const int largest = Along(GetSize()) - kRoomAfterFirstPane;
        // In a panel of 400 the first pane can grow to 300. In one of 150 the upper limit is 50,
        // and the outer `max` makes it 75.
        UpdateLayout(std::max(std::min(wanted, largest), kSmallestFirstPane));
        onChanged_();
    }
}

}  // namespace voxtrel
