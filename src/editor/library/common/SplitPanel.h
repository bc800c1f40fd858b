#pragma once

#include <functional>

#include "editor/context/panes/DockedPane.h"

namespace voxtrel {

/// The divider of a `SplitPanel`, which moves it through its click callback.
class SplitPanelBar : public KXPanel {
public:
    explicit SplitPanelBar(KXObject* parent);

    bool IsVertical() const { return vertical_; }
    void SetVertical(bool vertical);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    bool vertical_ = false;
};

/// A browser's folder tree and its items, with a divider that the artist drags. The first pane has
/// a size of its own, and the second takes the rest.
class SplitPanel : public KXPanel {
public:
    /// `onChanged` is called when the divider has moved or turned.
    SplitPanel(KXObject* parent, std::function<void()> onChanged);

    /// Both are children of this panel.
    void SetPanes(KXPanel* first, KXPanel* second);

    /// A vertical divider has the panes side by side.
    bool IsVertical() const { return bar_->IsVertical(); }
    /// Gives the first pane half of the room.
    void SetVertical(bool vertical);
    void SetSplitPosition(KXPoint firstPaneSize);

    BrowserSplit GetSplit() const { return {IsVertical(), first_->GetSize()}; }
    void SetSplit(const BrowserSplit& split);

    bool IsCursorOverFirstPane() const;

private:
    /// The coordinate along which the divider moves.
    int Along(KXPoint point) const { return IsVertical() ? point.x : point.y; }
    void UpdateLayout(int firstExtent);
    void OnBarMouse(KXMouse code);

    std::function<void()> onChanged_;
    SplitPanelBar* bar_;
    KXPanel* first_ = nullptr;
    KXPanel* second_ = nullptr;
    KXPoint dragStartCursor_;
    KXPoint dragStartSize_;
};

}  // namespace voxtrel
