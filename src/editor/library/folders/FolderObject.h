#pragma once

#include "editor/library/catalog/FolderTree.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// One row of a `FolderBrowser`, which hears its clicks through the click callback.
class FolderObject : public KXPanel {
public:
    static constexpr int kHeight = 22;

    FolderObject(KXObject* parent, const FolderTree& tree, FolderNode& node);

    FolderNode& GetNode() const { return node_; }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    const FolderTree& tree_;
    FolderNode& node_;
    bool hovered_ = false;
};

}  // namespace voxtrel
