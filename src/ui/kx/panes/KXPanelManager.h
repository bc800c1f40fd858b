#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "ui/kx/core/KXPanel.h"
#include "ui/kx/panes/KXPanelNode.h"

namespace voxtrel {

class KXPanelSash;

/// Arranges its KXUIPanel children as a tree of splits. The user moves the sashes between them,
/// docks a pane elsewhere by its header, and maximises one. Saving layouts is the owner's business:
///
///     manager->SetRoot(NewSplit(NewSplit(preview, browser, false), editor, true));
///     manager->Relayout();
class KXPanelManager : public KXPanel {
public:
    explicit KXPanelManager(KXObject* parent);

    /// Replaces the tree, and ends a maximisation. Nothing moves before the next `Relayout`.
    void SetRoot(std::unique_ptr<KXPanelNode> root);
    void DeleteTree() { SetRoot(nullptr); }
    const KXPanelNode* GetRoot() const { return root_.node.get(); }
    KXPanelNode* GetRoot() { return root_.node.get(); }

    /// Hidden panes take no room.
    void Relayout();
    void SetLayoutChangedCallback(std::function<void()> callback) {
        onLayoutChanged_ = std::move(callback);
    }

    /// Shows a visible pane alone; null means the pane under the pointer.
    void MaximizePanel(KXUIPanel* pane);
    void RestorePanels();
    KXUIPanel* GetMaximizedPanel() const { return maximized_; }

    // For the sashes and the panes' headers. During a drag the manager shows a picture of itself.
    void BeginLiveResize(const KXRect& sash);
    void MoveSashPreview(const KXRect& sash);
    void EndLiveResize();
    void BeginPanelDrag(KXUIPanel* pane);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnCaptureChanged() override;
    void OnSize() override { Relayout(); }

private:
    enum class Side { Top, Bottom, Left, Right };

    struct DropTarget {
        KXUIPanel* pane;  ///< null: the edge of the whole manager
        Side side;
        KXRect zone;
    };

    std::vector<KXUIPanel*> ManagedPanes();
    void LayoutNode(const KXPanelEntry& entry, KXPoint size, KXPoint origin);
    void PlaceSash(KXPanelNode& node, KXPoint size, KXPoint secondOrigin);
    void ShowHiddenPanes();

    void ShowSnapshot();
    void ShowChildren();
    std::optional<DropTarget> FindDropTarget(KXPoint cursor);
    static std::optional<DropTarget> FindZone(KXUIPanel* pane, const KXRect& area,
                                              KXPoint thickness, KXPoint cursor);
    void Dock(KXUIPanel* pane, const DropTarget& target);

    KXPanelEntry root_;
    std::function<void()> onLayoutChanged_;
    std::vector<KXPanelSash*> sashes_;
    size_t sashCount_ = 0;
    KXUIPanel* maximized_ = nullptr;
    std::vector<KXUIPanel*> hiddenByMaximize_;

    platform::Bitmap snapshot_;
    std::vector<KXRef<KXObject>> frozen_;
    std::optional<KXRect> sashPreview_;
    KXUIPanel* dragged_ = nullptr;
    std::optional<DropTarget> dropTarget_;
};

}  // namespace voxtrel
