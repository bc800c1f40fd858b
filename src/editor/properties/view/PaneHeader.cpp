#include "editor/properties/view/PaneHeader.h"

#include "editor/context/EditorContext.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/properties/view/PageStyle.h"
#include "ui/kx/core/KXArtwork.h"

namespace voxtrel {
namespace {

constexpr KXRect kIconArea(2, 9, 32, 22);
constexpr KXRect kThumbnailArea(10, 12, 16, 16);
constexpr KXPoint kTitlePosition(42, 12);

/// The shapes follow, by their kind.
enum IconCell : int64_t { kModelCell, kAnimatedCell, kMeshCell, kExtrusionCell };

int64_t ChooseIconCell(const EditedObject& edited) {
    const SceneModel* model = edited.model;
    if (!model) return edited.mesh ? kMeshCell : kModelCell;
    if (model->IsExtrusion()) return kExtrusionCell;
    if (model->sourceType == SourceType::Parametric) {
        return kExtrusionCell + int32_t(model->parametric.kind);
    }
    return model->sourceType == SourceType::Sequence || model->hasAnimation ? kAnimatedCell
                                                                            : kModelCell;
}

void PaintIcon(KXPaintContext& context, EditorContext& editor, const EditedObject& edited) {
    if (edited.material) {
        const auto* thumbnail = editor.GetMaterialBrowser().GetMaterialThumbnail(edited.material);
        if (thumbnail && !thumbnail->IsEmpty()) context.DrawImage(*thumbnail, kThumbnailArea);
    } else if (edited.model && edited.model->IsGroupFolder()) {
        context.DrawImage(GetArtwork("scenetree/folder_icon"), kIconArea);
    } else {
        const platform::Bitmap& strip = GetArtwork("scenetree/type_icons");
        const int64_t x = ChooseIconCell(edited) * kIconArea.width;
        if (x < 0 || x >= strip.width) return;
        context.DrawImage(strip, kIconArea, {int(x), 0, kIconArea.width, kIconArea.height});
    }
}

std::string GetTitle(const EditorContext& editor, const EditedObject& edited) {
    if (edited.material) return edited.material->name;
    if (edited.model) return edited.model->name;
    if (edited.mesh) return edited.mesh->name;

    const SelectionSet selection = editor.GetSelection();
    const bool several =
        selection.GetEntries().size() > 1 || !selection.GetSingleEntry().meshes.empty();
    return several ? "Multi Selection" : "No Selection";
}

}  // namespace

void PaintPaneHeader(KXPaintContext& context, int width, EditorContext& editor,
                     const EditedObject& edited) {
    context.FillRect({1, 1, width - 2, kPaneHeaderHeight - 2}, kPageBackground);
    context.DrawLine({1, 1}, {width - 2, 1}, HexColor(0xff312e2c));
    PaintIcon(context, editor, edited);
    context.SetFont("Tahoma", 12, KXPaintContext::kBold);
    context.SetTextColor(HexColor(0xffc4c3c3));
    context.DrawText(GetTitle(editor, edited), kTitlePosition);
}

}  // namespace voxtrel
