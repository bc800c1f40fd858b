/*
 * Lays a tree of splits out over the panel, giving each visible pane its cell and each split
 * between visible sides a sash. Changes to the tree take effect in `Relayout`, which also runs on
 * each change of size. During a drag the children are frozen and the manager paints a picture of
 * them with markers on top. A pane's drag starts in `BeginPanelDrag`, follows the mouse in
 * `OnMouse`, and is cleaned up in `OnCaptureChanged`, whether it ends in a drop or in a lost
 * capture.
 */
#include "ui/kx/panes/KXPanelManager.h"

#include <algorithm>

#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/panes/KXPanelSash.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

constexpr KXPoint kInset(KXUIPanel::kCellInset, KXUIPanel::kCellInset);
constexpr int kManagerZone = 20;
constexpr KXColor kSashPreview{70, 100, 170};
constexpr KXColor kPaneHighlight{70, 100, 170, 128};
constexpr KXColor kManagerHighlight{170, 100, 70, 128};

constexpr KXPoint kFirstSize(950, 600);

/// How deep the zones along a pane's edges are, where a dragged pane would dock: shallow in a
/// small pane, so that its middle stays free.
constexpr int kSmallPaneExtent = 200;
constexpr int kSmallPaneZone = 25, kPaneZone = 75;

// An extent of 199 gives zones of 25, and one of 200 gives zones of 75.
int PaneZone(int extent) {
    return extent < kSmallPaneExtent ? kSmallPaneZone : kPaneZone;
}

}  // namespace

KXPanelManager::KXPanelManager(KXObject* parent) : KXPanel(parent, {}, kFirstSize) {}

// Layout

void KXPanelManager::SetRoot(std::unique_ptr<KXPanelNode> root) {
    ReleaseMouseCapture();
    // The sashes point at nodes of the old tree, so they are detached before the assignment below
    // frees it.
    for (KXPanelSash* sash : sashes_) sash->Attach(nullptr);
    ShowHiddenPanes();
    root_ = std::move(root);
}

std::vector<KXUIPanel*> KXPanelManager::ManagedPanes() {
    std::vector<KXUIPanel*> panes;
    for (KXObject* child : GetChildren()) {
        auto* pane = dynamic_cast<KXUIPanel*>(child);
        // A child pane that is not in the tree is left out, so it is neither laid out, maximised
        // nor a place to dock.
        if (pane && root_.FindEntry(pane)) panes.push_back(pane);
    }
    return panes;
}

void KXPanelManager::Relayout() {
    const KXRedrawFreeze freeze(*this);
    sashCount_ = 0;
    LayoutNode(root_, GetSize(), {});
    // Sashes are reused from one layout to the next. Those beyond the number used this time are
    // detached but kept.
    for (size_t i = sashCount_; i < sashes_.size(); ++i) sashes_[i]->Attach(nullptr);
    // A tree that is empty or a lone pane is not reported.
    if (root_.node && onLayoutChanged_) onLayoutChanged_();
}

void KXPanelManager::LayoutNode(const KXPanelEntry& entry, KXPoint size, KXPoint origin) {
    if (!entry.IsVisible()) return;
    if (entry.pane) {
        entry.pane->SetPosition(origin + kInset);
        // Records the size laid out, which `TakeRatioFromSizes` reads later, for a pane that has
        // since been hidden too.
        entry.pane->SetMinSize(size - 2 * kInset);
        return entry.pane->SetSize(size - 2 * kInset);
    }
    KXPanelNode& node = *entry.node;
    // With one side hidden, the other takes the whole cell and there is no sash. The ratio is left
    // alone, so the split comes back as it was.
    if (!node.first.IsVisible()) return LayoutNode(node.second, size, origin);
    if (!node.second.IsVisible()) return LayoutNode(node.first, size, origin);

    // Each side gets its smallest size at least, even if the second then runs past the edge.
    const int extent = node.Along(size);
    const int leastFirst = node.Along(node.first.GetNodeSize(/*current=*/false));
    const int leastSecond = node.Along(node.second.GetNodeSize(/*current=*/false));
    // An extent of 1000 at a ratio of 0.3 gives 300 and 700 if both minimums allow it. An extent
    // of 250 at 0.5, with minimums of 100 and 200, wants 125, raises the second to 200 and then
    // the first to 100, which is 50 past the edge. The ratio itself is not changed, so more room
    // later restores the proportion.
    const int wanted = std::max(int(float(extent) * node.ratio + 0.5f), leastFirst);
    const int second = std::max(extent - wanted, leastSecond);
    const int first = std::max(extent - second, leastFirst);
    // `MoveBorder` needs the pixels as laid out, to turn a sash's movement into a ratio.
    node.laidExtent = extent;
    node.laidFirst = first;

    const KXPoint across = size - node.Step(extent);
    LayoutNode(node.first, across + node.Step(first), origin);
    LayoutNode(node.second, across + node.Step(second), origin + node.Step(first));
    PlaceSash(node, size, origin + node.Step(first));
}

void KXPanelManager::PlaceSash(KXPanelNode& node, KXPoint size, KXPoint secondOrigin) {
    constexpr int kThickness = KXPanelSash::kThickness;
    if (secondOrigin == kInset) return;
    if (sashCount_ == sashes_.size()) sashes_.push_back(CreateChild<KXPanelSash>(this));
    KXPanelSash& sash = *sashes_[sashCount_++];
    // Along the split, the sash ends where the second side's pane begins, after that pane's inset.
    sash.SetPosition(secondOrigin + kInset - node.Step(kThickness));
    sash.SetSize(node.sideBySide ? KXPoint(kThickness, size.y - kThickness)
                                 : KXPoint(size.x - kThickness, kThickness));
    // Nodes are on the heap, so this pointer stays good when the entry that owns the node is moved
    // within the tree.
    sash.Attach(&node);
}

// Maximising

void KXPanelManager::MaximizePanel(KXUIPanel* pane) {
    const std::vector<KXUIPanel*> panes = ManagedPanes();
    const auto isChosen = [pane](const KXUIPanel* candidate) {
        return candidate->IsVisible() &&
               (pane ? candidate == pane
                     : candidate->GetClientRect().Contains(candidate->GetContentCursor()));
    };
    // Only visible panes can be chosen, so one hidden by an earlier maximising has to be restored
    // first. With no match, nothing changes.
    const auto chosen = std::ranges::find_if(panes, isChosen);
    if (chosen == panes.end() || *chosen == maximized_) return;

    maximized_ = *chosen;
    for (KXUIPanel* other : panes) {
        // A pane that was hidden already is not listed, so restoring does not show it.
        if (other == maximized_ || !other->IsVisible()) continue;
        other->Hide();
        hiddenByMaximize_.push_back(other);
    }
    Relayout();
}

void KXPanelManager::RestorePanels() {
    if (!maximized_) return;
    ShowHiddenPanes();
    Relayout();
}

void KXPanelManager::ShowHiddenPanes() {
    maximized_ = nullptr;
    // Leaves the layout to the caller. The list is emptied before the first `Show`, so a call back
    // into here finds nothing to do.
    for (KXUIPanel* pane : std::exchange(hiddenByMaximize_, {})) pane->Show(true);
}

// Dragging

void KXPanelManager::ShowSnapshot() {
    // Taken before the children are frozen, while they can still be drawn into it.
    snapshot_ = CaptureToBitmap();
    for (KXObject* child : GetChildren()) {
        child->FreezeRedraw();
        // Held as a `KXRef`, so that a child destroyed during the drag is skipped in
        // `ShowChildren`.
        frozen_.emplace_back(child);
    }
    Redraw();
}

void KXPanelManager::ShowChildren() {
    snapshot_ = {};
    for (const KXRef<KXObject>& child : std::exchange(frozen_, {})) {
        if (child) child->UnfreezeRedraw();
    }
    Redraw();
}

void KXPanelManager::BeginLiveResize(const KXRect& sash) {
    ShowSnapshot();
    sashPreview_ = sash;
}

void KXPanelManager::MoveSashPreview(const KXRect& sash) {
    sashPreview_ = sash;
    Redraw();
}

void KXPanelManager::EndLiveResize() {
    sashPreview_.reset();
    ShowChildren();
}

void KXPanelManager::BeginPanelDrag(KXUIPanel* pane) {
    // Ignores a second drag during the first, and a pane outside the tree.
    if (dragged_ || !root_.FindEntry(pane)) return;
    CaptureMouse();
    ShowSnapshot();
    dragged_ = pane;
    SetCursorShape(KXCursor::SizeAll);
}

void KXPanelManager::OnMouse(KXMouse code) {
    if (!dragged_) return;
    if (code == KXMouse::Enter) SetCursorShape(KXCursor::SizeAll);
    if (code != KXMouse::Move && code != KXMouse::LeftUp) return;

    // A copy is kept, as is the pane below, because `OnCaptureChanged` clears both members when
    // the capture is released, before `Dock` runs.
    const std::optional<DropTarget> target = dropTarget_ = FindDropTarget(GetCursorPosition());
    Redraw();
    if (code == KXMouse::Move) return;
    KXUIPanel* pane = dragged_;
    ReleaseMouseCapture();
    if (target) Dock(pane, *target);
}

void KXPanelManager::OnCaptureChanged() {
    dragged_ = nullptr;
    dropTarget_.reset();
    ShowChildren();
    SetCursorShape(KXCursor::Arrow);
}

std::optional<KXPanelManager::DropTarget> KXPanelManager::FindZone(KXUIPanel* pane,
                                                                   const KXRect& area,
                                                                   KXPoint thickness,
                                                                   KXPoint cursor) {
    // Corners belong to the left and right zones.
    const DropTarget zones[] = {
        {pane, Side::Right, {area.Right() - thickness.x, area.y, thickness.x, area.height}},
        {pane, Side::Left, {area.x, area.y, thickness.x, area.height}},
        {pane, Side::Bottom, {area.x, area.Bottom() - thickness.y, area.width, thickness.y}},
        {pane, Side::Top, {area.x, area.y, area.width, thickness.y}},
    };
    // The first match wins. In a pane of 300 by 150 at the origin, the point (10, 10) is in both
    // the left zone, 75 wide, and the top one, 25 high, and gives the left.
    for (const DropTarget& target : zones) {
        if (target.zone.Touches(cursor)) return target;
    }
    return std::nullopt;
}

std::optional<KXPanelManager::DropTarget> KXPanelManager::FindDropTarget(KXPoint cursor) {
    // The manager's edge comes first, so a pane that lies along it gives up its outermost 20
    // pixels there.
    if (auto edge = FindZone(nullptr, GetClientRect(), {kManagerZone, kManagerZone}, cursor))
        return edge;
    for (KXUIPanel* pane : ManagedPanes()) {
        if (pane == dragged_ || !pane->IsVisible()) continue;
        const KXRect area = pane->GetBounds();
        if (auto zone = FindZone(pane, area, {PaneZone(area.width), PaneZone(area.height)}, cursor))
            return zone;
    }
    return std::nullopt;
}

void KXPanelManager::Dock(KXUIPanel* pane, const DropTarget& target) {
    root_.RemovePanel(pane);
    // Looked up after the removal, which moves the sibling of the removed pane into their parent's
    // entry and so can change where the target is.
    KXPanelEntry& neighbor = target.pane ? *root_.FindEntry(target.pane) : root_;
    const bool sideBySide = target.side == Side::Left || target.side == Side::Right;
    const bool before = target.side == Side::Left || target.side == Side::Top;
    // The new split takes over the neighbour's own entry, so the splits above keep their ratios.
    // Its ratio comes from the sizes last laid out: a pane of 200 put before a neighbour of 600
    // gets a quarter.
    neighbor = before ? NewSplit(pane, std::move(neighbor), sideBySide)
                      : NewSplit(std::move(neighbor), pane, sideBySide);
    Relayout();
}

void KXPanelManager::OnPaint(KXPaintContext& context) {
    context.FillRect(GetClientRect(), kBlack);
    context.DrawImage(snapshot_, {0, 0});
    // Markers go over the picture, and the colour of the drop zone tells a pane's edge from the
    // manager's.
    if (sashPreview_) context.FillRect(*sashPreview_, kSashPreview);
    if (dragged_) {
        context.SetLineColor(kPaneHighlight, 2);
        context.DrawRect(dragged_->GetBounds());
    }
    if (dropTarget_)
        context.FillRect(dropTarget_->zone, dropTarget_->pane ? kPaneHighlight : kManagerHighlight);
}

}  // namespace voxtrel
