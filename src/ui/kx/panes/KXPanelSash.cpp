#include "ui/kx/panes/KXPanelSash.h"

#include <algorithm>

#include "ui/kx/panes/KXPanelManager.h"

namespace voxtrel {

KXPanelSash::KXPanelSash(KXPanelManager* manager) : KXPanel(manager), manager_(manager) {}

void KXPanelSash::Attach(KXPanelNode* node) {
    ReleaseMouseCapture();
    node_ = node;
    Show(node != nullptr);
}

namespace {

/// The room that a side has along the split's axis, and the least that it needs.
int ExtentOf(const KXPanelNode& split, const KXPanelEntry& side) {
    return split.Along(side.GetNodeSize(/*current=*/true));
}

int SlackOf(const KXPanelNode& split, const KXPanelEntry& side) {
    return std::max(ExtentOf(split, side) - split.Along(side.GetNodeSize(/*current=*/false)), 0);
}

}  // namespace

KXPanelSash::DragRange KXPanelSash::GetDragRange() const {
    return {SlackOf(*node_, node_->first), SlackOf(*node_, node_->second)};
}

int KXPanelSash::DragOffset() const {
    const DragRange range = GetDragRange();
    return std::clamp(node_->Along(GetScreenCursor() - dragStart_), -range.towardFirst,
                      range.towardSecond);
}

void KXPanelSash::OnMouse(KXMouse code) {
    if (!node_) return;
    if (code == KXMouse::Enter) {
        SetCursorShape(node_->sideBySide ? KXCursor::SizeWestEast : KXCursor::SizeNorthSouth);
    } else if (code == KXMouse::Leave && !dragging_) {
        SetCursorShape(KXCursor::Arrow);
    } else if (IsLeftPress(code)) {
        CaptureMouse();
        dragging_ = true;
        dragStart_ = GetScreenCursor();
        manager_->BeginLiveResize(GetBounds());
    } else if (code == KXMouse::Move && dragging_) {
        const KXPoint shift = node_->Step(DragOffset());
        manager_->MoveSashPreview(GetBounds().Moved(shift.x, shift.y));
    } else if (code == KXMouse::LeftUp && dragging_) {
        node_->MoveBorder(DragOffset());
        ReleaseMouseCapture();
        manager_->Relayout();
    }
}

void KXPanelSash::OnCaptureChanged() {
    if (std::exchange(dragging_, false)) manager_->EndLiveResize();
}

}  // namespace voxtrel
