#pragma once

#include "editor/scenetree/rows/SceneSlot.h"

namespace voxtrel {

/// The row of one mesh of a model, in mesh view.
class MeshSlot final : public SceneSlot {
public:
    MeshSlot(KXObject* parent, SceneWindow& tree, const RowKey& key)
        : SceneSlot(parent, tree, key) {}

    RowImage GetDragImage() const override;
    void Rename() override;

private:
    bool IsSwitchedOn() const override { return key_.model->IsMeshEnabled(key_.mesh); }
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

    void SelectByClick();
};

}  // namespace voxtrel
