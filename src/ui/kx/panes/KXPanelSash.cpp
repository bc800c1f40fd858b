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

KXPanelSash::DragRange KXPanelSash::GetDragRange() const {
    const auto slack = [this](const KXPanelEntry& side) {
        return std::max(node_->Along(side.GetNodeSize(true) - side.GetNodeSize(false)), 0);
    };
    DragRange range{slack(node_->first), slack(node_->second)};

    // Further out, every split of the same direction lends the room of its other side.
    for (const KXPanelNode* outer = manager_->GetRoot(); outer && outer != node_;) {
        const bool inFirst = outer->first.Holds(node_);
        if (outer->sideBySide == node_->sideBySide) {
            (inFirst ? range.towardSecond : range.towardFirst) +=
                slack(inFirst ? outer->second : outer->first);
        }
        outer = (inFirst ? outer->first : outer->second).node.get();
    }
    return range;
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
        node_->TakeRatioFromSizes(DragOffset());
        ReleaseMouseCapture();
        manager_->Relayout();
    }
}

void KXPanelSash::OnCaptureChanged() {
    if (std::exchange(dragging_, false)) manager_->EndLiveResize();
}

}  // namespace voxtrel
