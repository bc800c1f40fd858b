#pragma once

#include <string>

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class KXPanelManager;

/// A pane of a KXPanelManager: a frame, a header by which it is dragged, and one content panel.
///
/// Its minimum size is the size that it would like: the owner sets one before building the tree,
/// which takes its ratios from them, and from then on the manager keeps it at the pane's cell.
class KXUIPanel : public KXPanel {
public:
    /// A pane lies this far inside its cell on every side.
    static constexpr int kCellInset = 2;

    KXUIPanel(KXPanelManager* manager, int index, std::string title);

    /// `content` is a child of the pane. With a menu callback the header shows the title and a menu
    /// button; without, the content covers the header.
    void SetContent(KXPanel* content, ClickCallback menuCallback = nullptr);
    KXPanel* GetContent() const { return content_; }
    /// Null without a menu callback.
    KXPanel* GetMenuButton() const { return menuButton_; }

    int GetIndex() const { return index_; }
    const std::string& GetTitle() const { return title_; }
    bool IsMaximized() const;

    /// The cell that neither the layout nor a sash goes below.
    void SetSmallestSize(KXPoint size) { smallestSize_ = size; }
    KXPoint GetSmallestSize() const { return smallestSize_; }
    /// What the frame and the header take of the pane's size, beside the content.
    KXPoint GetFrameSize() const;
    /// The cell: what was given to `SetMinSize`, and the inset around it.
    KXPoint GetMinSize() const override;

    /// A content that covers the header passes its events on, so that the pane can be dragged.
    void OnMouse(KXMouse code) override;

protected:
    void OnPaint(KXPaintContext& context) override;

private:
    void PaintTitleTab(KXPaintContext& context) const;

    KXPanelManager* manager_;
    int index_;
    std::string title_;
    KXPanel* content_ = nullptr;
    KXPanel* menuButton_ = nullptr;
    KXPoint smallestSize_;
    KXPoint menuButtonSize_{25, 27};
    int titleTabWidth_;
    KXPoint pressPoint_;
    bool headerPressed_ = false;
};

}  // namespace voxtrel
