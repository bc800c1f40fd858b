/*
 * Shows a material as a grid cell, with a caption and a ring while hovered, and carries out clicks
 * and menu choices, largely through MaterialCommands. Whether preset_ holds a value decides which
 * menu opens and whether a single click does anything. When Load finds no picture,
 * RequestThumbnail queues a render, and the callback given to thumbnail_ leads back to
 * OnThumbnailRendered.
 */
#include "editor/library/materials/MaterialObject.h"

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/library/materials/MaterialCommands.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

// Shared by both menus. The ids start at 1, so a menu result of 0 matches no case and does
// nothing.
enum Command {
    kReset = 1,
    kDuplicate,
    kRename,
    kDelete,
    kApplyToSelection,
    kApplyToAll,
    kAddToScene,
    kSavePreset,
};

constexpr KXPoint kCell = kMaterialThumbnailSize;
// Truncated to whole pixels: a cell 64 wide would give 28, from 28.8.
constexpr int kRingRadius = int(0.45f * kCell.x);
constexpr KXPoint kRingCenter(kCell.x / 2, kCell.y / 2 - 1);
constexpr float kRingWidth = 2;

}  // namespace

MaterialObject::MaterialObject(KXObject* parent, EditorContext& editor,
                               MaterialThumbnailCache& cache,
                               std::shared_ptr<SceneMaterial> material,
                               std::optional<DeletablePreset> preset)
    : LibraryItem(parent, editor, {kCell.x, kCell.y + kCaptionHeight}),
      thumbnail_(editor, cache, std::move(material), [this] { OnThumbnailRendered(); }),
      preset_(std::move(preset)) {
    // Relinking must come before Load, which looks the picture up by a key computed from the
    // material and the texture library. The other way round, the key would be that of the old
    // paths.
    editor.GetRenderer().GetLibrary().RelinkMaterialTextures(&GetMaterial());
    if (!thumbnail_.Load()) RequestThumbnail();
}

// Also runs from the constructor, when neither the preset nor the cache has a picture.
void MaterialObject::RequestThumbnail() {
    thumbnail_.RequestRender();
    AwaitThumbnail();
    MaterialCommands(editor_).RefreshPreviewOf(GetMaterial());
}

void MaterialObject::OnThumbnailRendered() {
    OnThumbnailArrived();
    editor_.GetSceneTree().GetPanel().Redraw();
}

void MaterialObject::OnPaint(KXPaintContext& context) {
    PaintCaptioned(context, kCell);
    if (!IsHovered()) return;
    context.SetSmoothing(true);
    context.SetLineColor(kWhite, kRingWidth);
    context.DrawEllipse({kRingCenter.x - kRingRadius, kRingCenter.y - kRingRadius, 2 * kRingRadius,
                         2 * kRingRadius});
}

std::optional<DraggedItem> MaterialObject::GetDraggedItem() const {
    // The drag shares ownership, so the material stays alive even if this cell is deleted
    // meanwhile.
    return DraggedItem{.kind = LibraryDrag::Material, .material = GetMaterial().Retain()};
}

void MaterialObject::OnClick() {
    // A preset is not one of the scene's materials, so it is not opened in the property editor; a
    // double click still applies it.
    if (!preset_) MaterialCommands(editor_).ShowInPropertyEditor(GetMaterial());
}

void MaterialObject::OnDoubleClick() {
    MaterialCommands(editor_).ApplyToSelection(GetMaterial());
}

void MaterialObject::ShowSceneMenu() {
    KXPopupMenu menu(this);
    menu.AddItem(kReset, "Reset");
    menu.AddItem(kDuplicate, "Duplicate");
    menu.AddItem(kRename, "Rename");
    menu.AddItem(kDelete, "Delete");
    menu.AddSeparator();
    menu.AddItem(kApplyToSelection, "Apply to Selected Model");
    menu.AddItem(kApplyToAll, "Apply to All");
    menu.AddSeparator();
    menu.AddItem(kSavePreset, "Save as Material Preset");

    MaterialCommands commands(editor_);
    SceneMaterial& material = GetMaterial();
    switch (menu.ShowAtCursor()) {
        case kReset: return commands.Reset(material);
        case kDuplicate: return commands.Duplicate(material);
        case kRename: return commands.Rename(material);
        case kApplyToSelection: return commands.ApplyToSelection(material);
        case kApplyToAll: return commands.ApplyToAll(material);
        case kSavePreset: return editor_.GetMaterialBrowser().SaveMaterialPreset(&material);
        case kDelete:
            return ConfirmDeletion(Deletion::Material,
                                   [this] { editor_.RemoveMaterial(&GetMaterial()); });
    }
}

// Needs preset_ to hold a value, which ShowMenu checks before it comes here.
void MaterialObject::ShowPresetMenu() {
    KXPopupMenu menu(this);
    menu.AddItem(kApplyToSelection, "Add to Selected Model");
    menu.AddItem(kAddToScene, "Add to Scene");
    menu.AddItem(kApplyToAll, "Add to All");
    preset_->AddDeleteEntry(menu, kDelete);

    MaterialCommands commands(editor_);
    switch (menu.ShowAtCursor()) {
        case kApplyToSelection: return commands.ApplyToSelection(GetMaterial());
        case kAddToScene: return commands.AddToScene(GetMaterial());
        case kApplyToAll: return commands.ApplyToAll(GetMaterial());
        case kDelete:
            return ConfirmDeletion(Deletion::Preset, [this] { preset_->Delete(editor_); });
    }
}

}  // namespace voxtrel
