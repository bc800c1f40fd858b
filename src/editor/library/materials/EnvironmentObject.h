#pragma once

#include "editor/library/catalog/PresetScan.h"
#include "editor/library/common/LibraryItem.h"

namespace voxtrel {

/// A picture in a grid, which a click makes the scene's environment.
class EnvironmentObject : public LibraryItem {
public:
    EnvironmentObject(KXObject* parent, EditorContext& editor, PresetFile file);

    const std::string& GetName() const override { return file_.name; }
    const platform::Bitmap& GetThumbnail() const override { return thumbnail_; }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnClick() override;

private:
    PresetFile file_;
    platform::Bitmap thumbnail_;
};

}  // namespace voxtrel
