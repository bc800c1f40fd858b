#pragma once

#include "editor/context/RenderQueue.h"
#include "editor/library/catalog/ModelScan.h"
#include "editor/library/common/LibraryItem.h"

namespace voxtrel {

/// A model file or a model preset in the grid, which a click adds to the scene. The thumbnail of a
/// model file comes from the UI cache, or else from the worker.
class ModelObject : public LibraryItem, private ModelRenderCallback {
public:
    ModelObject(KXObject* parent, EditorContext& editor, LibraryModel model);

    const std::string& GetName() const override { return model_.name; }
    const Bitmap& GetThumbnail() const override { return model_.thumbnail; }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnDestroy() override;

    std::optional<DraggedItem> GetDraggedItem() const override;
    void OnClick() override;
    void ShowMenu() override;

private:
    std::string GetFile() const;
    void RequestThumbnail();
    void OnRenderFinished(UIModel* model, Bitmap pixels, intptr_t target) override;

    LibraryModel model_;
};

}  // namespace voxtrel
