#pragma once

#include <vector>

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class KXPanelManager;
struct KXPanelNode;

/// The bar between the two sides of a split, by which the user moves the border.
class KXPanelSash : public KXPanel {
public:
    static constexpr int kThickness = 4;

    explicit KXPanelSash(KXPanelManager* manager);

    /// A sash without a node is hidden.
    void Attach(KXPanelNode* node);

    struct DragRange {
        int towardFirst = 0, towardSecond = 0;
    };
    DragRange GetDragRange() const;

protected:
    void OnMouse(KXMouse code) override;
    void OnCaptureChanged() override;

private:
    struct PathStep {
        KXPanelNode* node;
        bool inFirst;  ///< whether the sash's split lies in its first side
    };
    /// The splits that hold the sash's, outermost first.
    std::vector<PathStep> PathFromRoot() const;
    int DragOffset() const;
    /// Moves the border by `offset` along the axis, borrowing room from outer splits as the drag
    /// range does.
    void MoveBorder(int offset);

    KXPanelManager* manager_;
    KXPanelNode* node_ = nullptr;
    KXPoint dragStart_;
    bool dragging_ = false;
};

}  // namespace voxtrel
