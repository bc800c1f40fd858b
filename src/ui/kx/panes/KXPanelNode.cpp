#include "ui/kx/panes/KXPanelNode.h"

#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {

bool KXPanelEntry::IsVisible() const {
    return node ? node->first.IsVisible() || node->second.IsVisible() : pane && pane->IsVisible();
}

KXPoint KXPanelEntry::GetNodeSize(bool current) const {
    if (!IsVisible()) return {};
    if (pane) return current ? pane->GetMinSize() : pane->GetSmallestSize();
    const KXPoint a = node->first.GetNodeSize(current);
    const KXPoint b = node->second.GetNodeSize(current);
    return node->sideBySide ? KXPoint(a.x + b.x, std::max(a.y, b.y))
                            : KXPoint(std::max(a.x, b.x), a.y + b.y);
}

bool KXPanelEntry::Holds(const KXPanelNode* wanted) const {
    return node &&
           (node.get() == wanted || node->first.Holds(wanted) || node->second.Holds(wanted));
}

KXPanelEntry* KXPanelEntry::FindEntry(const KXUIPanel* wanted) {
    if (!node) return pane == wanted ? this : nullptr;
    KXPanelEntry* found = node->first.FindEntry(wanted);
    return found ? found : node->second.FindEntry(wanted);
}

void KXPanelEntry::RemovePanel(const KXUIPanel* removed) {
    if (!node) return;
    if (node->first.pane == removed || node->second.pane == removed) {
        KXPanelEntry sibling = std::move(node->first.pane == removed ? node->second : node->first);
        *this = std::move(sibling);
        return;
    }
    node->first.RemovePanel(removed);
    node->second.RemovePanel(removed);
}

void KXPanelNode::TakeRatioFromSizes(int offset) {
    // A hidden pane keeps its share, for when it is shown again.
    const auto extent = [this](const KXPanelEntry& side) {
        return Along(side.pane ? side.pane->GetMinSize() : side.GetNodeSize(/*current=*/true));
    };
    const int total = extent(first) + extent(second);
    if (total > 0) ratio = float(extent(first) + offset) / float(total);
}

std::unique_ptr<KXPanelNode> NewSplit(KXPanelEntry first, KXPanelEntry second, bool sideBySide) {
    auto node =
        std::make_unique<KXPanelNode>(KXPanelNode{std::move(first), std::move(second), sideBySide});
    node->TakeRatioFromSizes();
    return node;
}

}  // namespace voxtrel
