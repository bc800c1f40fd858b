/*
 * Declares the grid item for a bevel preset, which owns its copy of the preset and the picture
 * loaded for it.
 */
#pragma once

#include "editor/library/common/LibraryItem.h"
#include "editor/library/materials/DeletablePreset.h"

namespace voxtrel {

/// A bevel preset in a grid, which applies itself to extrusions.
class BevelObject : public LibraryItem {
public:
    BevelObject(KXObject* parent, EditorContext& editor, DeletablePreset preset);

    const std::string& GetName() const override { return preset_.file.name; }
    const platform::Bitmap& GetThumbnail() const override { return thumbnail_; }

protected:
    void OnPaint(KXPaintContext& context) override;

    std::optional<DraggedItem> GetDraggedItem() const override;
    void OnDoubleClick() override { ApplyToSelection(); }
    void ShowMenu() override;

private:
    bool CanApply() const;
    void ApplyToSelection();

    // Must stay above `thumbnail_`: members are initialized in the order of declaration, and the
    // picture is loaded from this preset's path.
    DeletablePreset preset_;
    platform::Bitmap thumbnail_;
};

}  // namespace voxtrel
