#pragma once

#include <vector>

#include "ui/kx/panes/KXScrollBar.h"

namespace voxtrel {

/// A canvas of any height behind a viewport, with a scroll bar beside it.
class ScrollArea : public KXPanel {
public:
    ScrollArea(KXObject* parent, KXColor background);

    /// Once, before anything else.
    template <class Canvas = KXPanel, class... Arguments>
    void CreateCanvas(Arguments&&... arguments) {
        SetCanvas(CreateChild<Canvas>(viewport_, std::forward<Arguments>(arguments)...));
    }
    KXPanel* GetCanvas() const { return canvas_; }

    /// The canvas's children of that class, in the order of their making.
    template <class Item>
    std::vector<Item*> GetItems() const {
        std::vector<Item*> items;
        for (KXObject* child : canvas_->GetChildren()) {
            if (auto* item = dynamic_cast<Item*>(child)) items.push_back(item);
        }
        return items;
    }

    KXPoint GetViewportSize() const { return viewport_->GetSize(); }
    /// Fits the canvas to a content of this height. It fills the viewport in any case.
    void SetContentHeight(int height);
    /// Places the canvas's children, which are of one size, row by row with even gaps.
    void ArrangeGrid(int topMargin, int bottomMargin);

    /// 0 or less.
    int GetOffset() const { return canvas_->GetPosition().y; }
    void ScrollTo(int offset) { scrollBar_->ScrollTo(offset); }
    void ScrollByWheel(int delta) { scrollBar_->ScrollByWheel(delta); }

private:
    void SetCanvas(KXPanel* canvas);

    KXPanel* viewport_;
    KXScrollBar* scrollBar_;
    KXPanel* canvas_ = nullptr;
};

/// The left edge of each column of a grid. There is always one.
std::vector<int> GetGridColumns(int width, int cellWidth);

}  // namespace voxtrel
