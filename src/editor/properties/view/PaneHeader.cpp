/*
 * Paints the strip that names what is being edited. PaintPaneHeader fills the background, has
 * PaintIcon draw the picture on the left, and writes the title in the room that remains. A
 * material comes first for both icon and title, then a model, then a mesh. With none of them the
 * title tells from the selection whether several things or nothing are selected.
 */
#include "editor/properties/view/PaneHeader.h"

#include <algorithm>
#include <optional>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/properties/view/PageStyle.h"
#include "ui/kx/core/KXArtwork.h"

namespace voxtrel {
namespace {

// The width and height are also those of one cell in the icon strip.
constexpr KXRect kIconArea(2, 9, 32, 22);
constexpr KXRect kThumbnailArea(10, 12, 16, 16);
constexpr KXPoint kTitlePosition(42, 12);
constexpr int kTitleRightMargin = 6;

/// The cells of the scene tree's strip of item icons, which it shares with the scene tree.
enum IconCell : int64_t { kModelCell, kAnimatedCell, kMeshCell, kExtrusionCell, kFirstShapeCell };

/// The shapes' cells, in the strip's order. The strip has none for a kind that no shape has. The
/// header shows none for the gear: counted by kind number, its cell would lie past the strip.
constexpr ParametricKind kShapeCells[] = {
    ParametricKind::Box,   ParametricKind::Sphere,  ParametricKind::Cylinder,
    ParametricKind::Tube,  ParametricKind::Torus,   ParametricKind::Cone,
    ParametricKind::Plane, ParametricKind::Capsule, ParametricKind::Star,
};

/// None for a shape of an unknown kind.
std::optional<int64_t> ChooseIconCell(const EditedObject& edited) {
    const SceneModel* model = edited.model;
    // With nothing edited at all, the model's cell stands in.
    if (!model) return edited.mesh ? kMeshCell : kModelCell;
    // This is asked before the source type, so an extrusion gets its own cell whatever that type
    // is.
    if (model->IsExtrusion()) return kExtrusionCell;
    if (model->sourceType == SourceType::Parametric) {
        const auto* shape = std::ranges::find(kShapeCells, model->parametric.kind);
        if (shape == std::end(kShapeCells)) return std::nullopt;
        // The cylinder is third in the list, so its cell is 4 + 2 = 6, which begins at 6 * 32 =
        // 192 in the strip.
        return kFirstShapeCell + (shape - kShapeCells);
    }
    return model->sourceType == SourceType::Sequence || model->hasAnimation ? kAnimatedCell
                                                                            : kModelCell;
}

void PaintIcon(KXPaintContext& context, EditorContext& editor, const EditedObject& edited) {
    if (edited.material) {
        const auto* thumbnail = editor.GetMaterialBrowser().GetMaterialThumbnail(edited.material);
        // Until the browser has a picture, the place stays blank and only the title shows.
        if (thumbnail && !thumbnail->IsEmpty()) context.DrawImage(*thumbnail, kThumbnailArea);
    } else if (edited.model && edited.model->IsGroupFolder()) {
        context.DrawImage(GetArtwork("scenetree/folder_icon"), kIconArea);
    } else {
        const std::optional<int64_t> cell = ChooseIconCell(edited);
        if (!cell) return;
        const int x = int(*cell) * kIconArea.width;
        context.DrawImage(GetArtwork("scenetree/type_icons"), kIconArea,
                          {x, 0, kIconArea.width, kIconArea.height});
    }
}

std::string GetTitle(const EditorContext& editor, const EditedObject& edited) {
    if (edited.material) return edited.material->name;
    if (edited.model) return edited.model->name;
    if (edited.mesh) return edited.mesh->name;

    const SelectionSet selection = editor.GetSelection();
    // A single entry counts as several too when it lists meshes, since no one mesh was given to
    // name.
    const bool several =
        selection.GetEntries().size() > 1 || !selection.GetSingleEntry().meshes.empty();
    return several ? "Multi Selection" : "No Selection";
}

}  // namespace

void PaintPaneHeader(KXPaintContext& context, int width, EditorContext& editor,
                     const EditedObject& edited) {
    // A border of one pixel is left unpainted on every side.
    context.FillRect({1, 1, width - 2, kPaneHeaderHeight - 2}, kPageBackground);
    context.DrawLine({1, 1}, {width - 2, 1}, HexColor(0xff312e2c));
    PaintIcon(context, editor, edited);
    context.SetFont("Tahoma", 12, KXPaintContext::kBold);
    context.SetTextColor(HexColor(0xffc4c3c3));
    // At a width of 300 the title has 300 - 6 - 42 = 252 pixels, and FitText is given that limit.
    const int room = width - kTitleRightMargin - kTitlePosition.x;
    context.DrawText(context.FitText(GetTitle(editor, edited), room), kTitlePosition);
}

}  // namespace voxtrel
