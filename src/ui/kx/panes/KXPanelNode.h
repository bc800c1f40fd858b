#pragma once

#include <memory>

#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

class KXUIPanel;
struct KXPanelNode;

/// One side of a split: a pane, or a further split.
struct KXPanelEntry {
    KXPanelEntry() = default;
    KXPanelEntry(KXUIPanel* leaf) : pane(leaf) {}
    KXPanelEntry(std::unique_ptr<KXPanelNode> split) : node(std::move(split)) {}

    /// Whether any pane in it is shown.
    bool IsVisible() const;
    /// The room that its visible panes have now, or the least that they need.
    KXPoint GetNodeSize(bool current) const;
    bool Holds(const KXPanelNode* wanted) const;
    /// The entry at or below this one that is the pane, or null.
    KXPanelEntry* FindEntry(const KXUIPanel* wanted);
    /// Gives the place of the pane's split to the pane's sibling.
    void RemovePanel(const KXUIPanel* removed);

    KXUIPanel* pane = nullptr;
    std::unique_ptr<KXPanelNode> node;
};

struct KXPanelNode {
    /// The component of a size or a distance along the split's axis.
    int Along(KXPoint p) const { return sideBySide ? p.x : p.y; }
    /// A distance along that axis.
    KXPoint Step(int length) const { return sideBySide ? KXPoint(length, 0) : KXPoint(0, length); }
    /// Sets the ratio to that of the sides' current sizes.
    void TakeRatioFromSizes();
    /// Moves the border between the sides by `offset` pixels along the axis, from where the last
    /// layout put it. Every other border keeps its place on screen: of a side that grows or
    /// shrinks, the part next to this border takes the change, as far as its smallest size lets it.
    void MoveBorder(int offset);

    KXPanelEntry first;  ///< on the left, or above
    KXPanelEntry second;
    bool sideBySide = false;
    float ratio = 0.5f;  ///< the first side's share
    /// What the last layout that showed both sides gave, along the axis, to the node and to its
    /// first side.
    int laidExtent = 0, laidFirst = 0;
};

/// Joins two panes or splits, in the proportion of their current sizes.
std::unique_ptr<KXPanelNode> NewSplit(KXPanelEntry first, KXPanelEntry second, bool sideBySide);

}  // namespace voxtrel
