/*
 * Paints a material row, selects its slot when pressed and drives the drag that starts from it. A
 * press selects and, with Alt down, arms the window's shared RowDrag; moves then feed that drag,
 * and a release, a lost capture or the row's destruction ends it. Slot and material are looked up
 * through the row's key at each use, so either may be absent.
 */
#include "editor/scenetree/rows/MaterialSlotRow.h"

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/scenetree/SceneWindow.h"
#include "editor/scenetree/menus/RowMenus.h"

namespace voxtrel {
namespace {

constexpr KXPoint kThumbnailSize(20, 20);
constexpr int kThumbnailLeft = 17, kThumbnailTop = 2, kNameLeft = 51;

}  // namespace

bool MaterialSlotRow::IsSwitchedOn() const {
    return key_.FindSlot() && key_.FindSlot()->enabled;
}

RowImage MaterialSlotRow::GetDragImage() const {
    const platform::Bitmap* picture =
        editor_.GetMaterialBrowser().GetMaterialThumbnail(key_.FindMaterial());
    // Without a thumbnail the size is still given: RowImage::Draw then paints nothing, while the
    // drag window still gets a panel of the right size.
    if (!picture) return {.size = kThumbnailSize};
    return {picture, {0, 0, picture->width, picture->height}, kThumbnailSize};
}

void MaterialSlotRow::Rename() {
    if (SceneMaterial* material = key_.FindMaterial()) {
        editor_.GetMaterialBrowser().RenameMaterial(material);
    }
}

void MaterialSlotRow::OnPaint(KXPaintContext& context) {
    PaintBackground(context, Look::Material);
    PaintDropHighlight(context);
    GetDragImage().Draw(context, {key_.GetIndent() + kThumbnailLeft, kThumbnailTop});
    const SceneMaterial* material = key_.FindMaterial();
    PaintName(context, material ? material->name : "No Material", kNameLeft, kNameClipMargin,
              GetPartColor());
}

void MaterialSlotRow::OnMouse(KXMouse code) {
    SceneSlot::OnMouse(code);
    RowDrag& drag = tree_.GetDrag();
    switch (code) {
        case KXMouse::LeftDown: return OnPress();
        case KXMouse::Move:
            // Alt is tested again here, so the drag stands still while the key is up; the release
            // below is passed on either way.
            if (IsKeyDown(key::kAlt) && drag.IsUnderWay(*this)) drag.TrackMaterialRowDrag();
            return;
        case KXMouse::LeftUp: return drag.EndMaterialRowDrag(*this);
        case KXMouse::LeftDoubleClick:
            if (IsCursorOnName(kButtonsWidth)) Rename();
            return;
        case KXMouse::RightDown: return ShowMaterialMenu(tree_, *this);
        default: return;
    }
}

void MaterialSlotRow::OnPress() {
    tree_.GetRows().SelectOnlyRow(this);
    editor_.SetSelection(key_.ToSelection());
    editor_.GetPropertyEditor().ShowMaterial(key_.model, key_.FindMaterial(), key_.slot);
    if (IsKeyDown(key::kAlt)) tree_.GetDrag().Arm(*this);
}

void MaterialSlotRow::OnCaptureChanged() {
    tree_.GetDrag().Cancel(*this);
}

}  // namespace voxtrel
