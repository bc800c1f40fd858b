#include "ui/kx/panes/KXPanelNode.h"

#include <algorithm>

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

void KXPanelNode::TakeRatioFromSizes() {
    // A hidden pane keeps its share, for when it is shown again.
    const auto extent = [this](const KXPanelEntry& side) {
        return Along(side.pane ? side.pane->GetMinSize() : side.GetNodeSize(/*current=*/true));
    };
    const int total = extent(first) + extent(second);
    if (total > 0) ratio = float(extent(first)) / float(total);
}

namespace {

enum class Edge { Leading, Trailing };

/// The cell of `entry` grows by `change` pixels along the axis at one of its edges. Sets the ratios
/// of the splits inside it along that axis so that their borders stay where they are on screen:
/// the part next to that edge takes the change, and the part beyond only what the first cannot
/// give without going below its smallest size.
void KeepInnerBorders(KXPanelEntry& entry, bool sideBySide, int change, Edge edge) {
    if (!entry.node || change == 0) return;
    KXPanelNode& node = *entry.node;
    const bool firstShown = node.first.IsVisible(), secondShown = node.second.IsVisible();
    if (!firstShown || !secondShown) {
        if (firstShown || secondShown) {
            KeepInnerBorders(firstShown ? node.first : node.second, sideBySide, change, edge);
        }
        return;
    }
    if (node.sideBySide != sideBySide) {
        // Both sides span the whole cell along the axis.
        KeepInnerBorders(node.first, sideBySide, change, edge);
        KeepInnerBorders(node.second, sideBySide, change, edge);
        return;
    }
    const int extent = node.laidExtent + change;
    if (node.laidExtent <= 0 || extent <= 0) return;

    const bool nearIsFirst = edge == Edge::Leading;
    KXPanelEntry& near = nearIsFirst ? node.first : node.second;
    KXPanelEntry& far = nearIsFirst ? node.second : node.first;
    const int nearExtent = nearIsFirst ? node.laidFirst : node.laidExtent - node.laidFirst;
    const int farExtent = node.laidExtent - nearExtent;
    const int least = std::min(node.Along(near.GetNodeSize(/*current=*/false)), nearExtent);
    const int nearNow = std::max(nearExtent + change, least);
    const int farNow = extent - nearNow;
    node.ratio = float(nearIsFirst ? nearNow : farNow) / float(extent);
    KeepInnerBorders(near, sideBySide, nearNow - nearExtent, edge);
    KeepInnerBorders(far, sideBySide, farNow - farExtent, edge);
}

}  // namespace

void KXPanelNode::MoveBorder(int offset) {
    if (laidExtent <= 0) return;
    ratio = float(laidFirst + offset) / float(laidExtent);
    KeepInnerBorders(first, sideBySide, offset, Edge::Trailing);
    KeepInnerBorders(second, sideBySide, -offset, Edge::Leading);
}

std::unique_ptr<KXPanelNode> NewSplit(KXPanelEntry first, KXPanelEntry second, bool sideBySide) {
    auto node =
        std::make_unique<KXPanelNode>(KXPanelNode{std::move(first), std::move(second), sideBySide});
    node->TakeRatioFromSizes();
    return node;
}

}  // namespace voxtrel
