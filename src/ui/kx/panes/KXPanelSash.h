#pragma once

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class KXPanelManager;
struct KXPanelNode;

/// The bar between the two sides of a split, by which the user moves the border. It moves that
/// border alone: it stops where a side reaches its smallest size, and the other borders stay.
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
    /// How far the border has been dragged along the axis, within the drag range.
    int DragOffset() const;

    KXPanelManager* manager_;
    KXPanelNode* node_ = nullptr;
    KXPoint dragStart_;
    bool dragging_ = false;
};

}  // namespace voxtrel
