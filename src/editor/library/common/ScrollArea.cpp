/*
 * Holds a canvas inside a clipping viewport and lays its children out as a grid. The canvas moves
 * to a y of 0 or less as it scrolls. `SetCanvas` has to come first, since sizing, scrolling and
 * item lookup all go through `canvas_`.
 */
#include "editor/library/common/ScrollArea.h"

#include <algorithm>

#include "ui/kx/core/KXLayout.h"

namespace voxtrel {
namespace {

constexpr int kGridGap = 10;
constexpr int kShortestCanvas = 50;

}  // namespace

// Shares the spare width among the gaps and divides what is left anew each time, so rounding is
// spread out. A width of 255 with cells of 70 gives three columns and 45 spare: edges at 11, 92
// and 173, and 12 left at the right. A width of 50 gives one column at -10, so the cell overhangs
// evenly.
std::vector<int> GetGridColumns(int width, int cellWidth) {
    const int count = std::max(width / (cellWidth + kGridGap), 1);
    std::vector<int> columns;
    int spare = width - count * cellWidth;
    for (int x = 0, gapsLeft = count + 1; gapsLeft > 1; --gapsLeft) {
        const int gap = spare / gapsLeft;
        spare -= gap;
        columns.push_back(x + gap);
        x += gap + cellWidth;
    }
    return columns;
}

ScrollArea::ScrollArea(KXObject* parent, KXColor background)
    : KXPanel(parent, {}, {100, 50}),
      viewport_(CreateChild<KXPanel>(this)),
      scrollBar_(CreateChild<KXScrollBar>(this, nullptr)) {
    viewport_->SetBackgroundColor(background);
    SetLayout(KXLayout::Row().AddControl(viewport_, /*stretch=*/true).AddControl(scrollBar_));
}

void ScrollArea::SetCanvas(KXPanel* canvas) {
    canvas_ = canvas;
    canvas_->SetBackgroundColor(viewport_->GetBackgroundColor());
    scrollBar_->SetContent(canvas_);
}

void ScrollArea::SetContentHeight(int height) {
    const KXPoint viewport = GetViewportSize();
    canvas_->SetSize({viewport.x, std::max({height, viewport.y, kShortestCanvas})});
    // Hands the present offset to the scroll bar again, as the canvas may have become shorter.
    ScrollTo(GetOffset());
}

void ScrollArea::ArrangeGrid(int topMargin, int bottomMargin) {
    const std::vector<KXPanel*> items = GetItems<KXPanel>();
    if (items.empty()) return SetContentHeight(0);

    // The first item's size stands for all.
    const KXPoint cell = items.front()->GetSize();
    const std::vector<int> columns = GetGridColumns(GetViewportSize().x, cell.x);
    for (size_t i = 0; i < items.size(); ++i) {
        const int row = int(i / columns.size());
        items[i]->SetPosition({columns[i % columns.size()], topMargin + row * (cell.y + kGridGap)});
    }
    // The last item is in the lowest row, so its bottom edge ends the content.
    SetContentHeight(items.back()->GetBounds().Bottom() + bottomMargin);
}

}  // namespace voxtrel
