/*
 * Shows a bevel preset's stored thumbnail and gives the preset to the scene by drag, double-click
 * or menu. The drag carries just the file's path, while the other two ways meet in
 * `ApplyToSelection`, which hands path and selection to the scene tree.
 */
#include "editor/library/materials/BevelObject.h"

#include "foundation/presets/ModelPreset.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

// Starts at 1 to keep 0 free for a menu closed without a choice.
enum Command { kApply = 1, kDelete };

constexpr KXPoint kItemSize(105, 84);
constexpr int kPictureHeight = 63;

}  // namespace

BevelObject::BevelObject(KXObject* parent, EditorContext& editor, DeletablePreset preset)
    : LibraryItem(parent, editor, kItemSize),
      preset_(std::move(preset)),
      thumbnail_(LoadPresetThumbnail(preset_.file.path)) {}

void BevelObject::OnPaint(KXPaintContext& context) {
    PaintFramed(context, kPictureHeight, HexColor(0xff4d4d4d));
}

std::optional<DraggedItem> BevelObject::GetDraggedItem() const {
    return DraggedItem{.kind = LibraryDrag::BevelPreset, .path = preset_.file.path};
}

void BevelObject::ShowMenu() {
    KXPopupMenu menu(this);
    menu.AddItem(kApply, "Apply to Selected", /*ticked=*/false, /*enabled=*/CanApply());
    preset_.AddDeleteEntry(menu, kDelete);
    switch (menu.ShowAtCursor()) {
        case kApply: return ApplyToSelection();
        case kDelete: return ConfirmDeletion(Deletion::Preset, [this] { preset_.Delete(editor_); });
    }
}

// One extrusion of either kind is enough, even if other objects are selected with it.
bool BevelObject::CanApply() const {
    const SelectionSet selection = editor_.GetSelection();
    return selection.ContainsKind(SourceType::LayerExtrusion) ||
           selection.ContainsKind(SourceType::FileExtrusion);
}

void BevelObject::ApplyToSelection() {
    // A double-click arrives here without the menu's disabled entry to stop it.
    if (!CanApply()) return;
    editor_.GetSceneTree().ApplyBevelPresetFile(editor_.GetSelection(), preset_.file.path);
}

}  // namespace voxtrel
