#include "ui/kx/panes/KXPanelSash.h"

#include <algorithm>
#include <cstdlib>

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

void SetExtents(KXPanelNode& split, int first, int second) {
    if (first + second > 0) split.ratio = float(first) / float(first + second);
}

}  // namespace

std::vector<KXPanelSash::PathStep> KXPanelSash::PathFromRoot() const {
    std::vector<PathStep> path;
    for (KXPanelNode* outer = manager_->GetRoot(); outer && outer != node_;) {
        const bool inFirst = outer->first.Holds(node_);
        path.push_back({outer, inFirst});
        outer = (inFirst ? outer->first : outer->second).node.get();
    }
    return path;
}

KXPanelSash::DragRange KXPanelSash::GetDragRange() const {
    DragRange range{SlackOf(*node_, node_->first), SlackOf(*node_, node_->second)};

    // Further out, every split of the same direction lends the room of its other side.
    for (const auto& [outer, inFirst] : PathFromRoot()) {
        if (outer->sideBySide != node_->sideBySide) continue;
        (inFirst ? range.towardSecond : range.towardFirst) +=
            SlackOf(*outer, inFirst ? outer->second : outer->first);
    }
    return range;
}

void KXPanelSash::MoveBorder(int offset) {
    // The side ahead of the border gives what room it has; what it lacks comes from the splits of
    // the same direction further out, nearest first, as the drag range counted it. So the border
    // lands where the drag left it, and the splits on the way keep what lies behind it.
    const bool forward = offset > 0;
    const int distance = std::abs(offset);
    KXPanelEntry& ahead = forward ? node_->second : node_->first;
    const int given = std::min(distance, SlackOf(*node_, ahead));
    const int first = ExtentOf(*node_, node_->first), second = ExtentOf(*node_, node_->second);
    if (forward)
        SetExtents(*node_, first + distance, second - given);
    else
        SetExtents(*node_, first - given, second + distance);

    int lacking = distance - given;
    const std::vector<PathStep> path = PathFromRoot();
    for (auto step = path.rbegin(); step != path.rend() && lacking > 0; ++step) {
        KXPanelNode& outer = *step->node;
        KXPanelEntry& inner = step->inFirst ? outer.first : outer.second;
        KXPanelEntry& other = step->inFirst ? outer.second : outer.first;
        // A hidden side keeps its share for when it is shown again.
        if (outer.sideBySide != node_->sideBySide || !other.IsVisible()) continue;
        // Only a side ahead of the border can give; one behind it stays as it is.
        const int lent = step->inFirst == forward ? std::min(lacking, SlackOf(outer, other)) : 0;
        const int grown = ExtentOf(outer, inner) + lacking, shrunk = ExtentOf(outer, other) - lent;
        if (step->inFirst)
            SetExtents(outer, grown, shrunk);
        else
            SetExtents(outer, shrunk, grown);
        lacking -= lent;
    }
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
        MoveBorder(DragOffset());
        ReleaseMouseCapture();
        manager_->Relayout();
    }
}

void KXPanelSash::OnCaptureChanged() {
    if (std::exchange(dragging_, false)) manager_->EndLiveResize();
}

}  // namespace voxtrel
