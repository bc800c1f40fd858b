#pragma once

#include "editor/scenetree/rows/SceneSlot.h"

namespace voxtrel {

/// The row of one `MaterialSlot`, under its model or under a mesh that uses it.
class MaterialSlotRow final : public SceneSlot {
public:
    MaterialSlotRow(KXObject* parent, SceneWindow& tree, const RowKey& key)
        : SceneSlot(parent, tree, key) {}

    RowImage GetDragImage() const override;
    void Rename() override;

private:
    bool IsSwitchedOn() const override;
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnCaptureChanged() override;
    void OnDestroy() override { OnCaptureChanged(); }

    void OnPress();
};

}  // namespace voxtrel
