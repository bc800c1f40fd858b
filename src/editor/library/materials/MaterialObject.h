#pragma once

#include <optional>

#include "editor/library/common/LibraryItem.h"
#include "editor/library/materials/DeletablePreset.h"
#include "editor/library/materials/MaterialThumbnail.h"

namespace voxtrel {

/// A material in a grid: one of the scene, or a preset. It keeps its material alive.
class MaterialObject : public LibraryItem {
public:
    /// `preset` is the file that the material was read from, unless it is one of the scene.
    MaterialObject(KXObject* parent, EditorContext& editor, MaterialThumbnailCache& cache,
                   std::shared_ptr<SceneMaterial> material,
                   std::optional<DeletablePreset> preset = std::nullopt);

    SceneMaterial& GetMaterial() const { return thumbnail_.GetMaterial(); }
    const std::string& GetName() const override { return GetMaterial().name; }
    const Bitmap& GetThumbnail() const override { return thumbnail_.GetPicture(); }

    /// After an edit of the material. The preview follows, if it shows the material.
    void RequestThumbnail();
    bool IsThumbnailStale() const { return thumbnail_.IsStale(); }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnDestroy() override { thumbnail_.Cancel(); }

    std::optional<DraggedItem> GetDraggedItem() const override;
    void OnClick() override;
    void OnDoubleClick() override;
    void ShowMenu() override { preset_ ? ShowPresetMenu() : ShowSceneMenu(); }

private:
    void OnThumbnailRendered();
    void ShowSceneMenu();
    void ShowPresetMenu();

    MaterialThumbnail thumbnail_;
    std::optional<DeletablePreset> preset_;
};

}  // namespace voxtrel
