// The menu of the property editor, and that of its rows.

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/context/panes/SceneTreePane.h"
#include "editor/properties/EditWindow.h"
#include "editor/properties/edits/ControlClipboard.h"
#include "editor/properties/edits/ItemEdits.h"
#include "editor/properties/edits/Pivot.h"
#include "editor/properties/textures/KXPathBox.h"
#include "ui/kx/dialogs/KXPopupMenu.h"
#include "ui/kx/panes/KXPanelManager.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

// `kRowTitle` belongs to the disabled heading, so ShowControlMenu has no case for it.
enum RowCommand { kCopy = 1, kPaste, kResetRow, kShowFile, kCopySpecial, kRowTitle = 100 };
enum PaneCommand { kReset = 1, kSaveMaterial, kSaveModel, kRename, kSaveBevel, kMaximize = 20 };

/// The pane's menu button lies this far above and inside its top right corner.
constexpr int kMenuButtonOffset = 22;

// Offers what fits the row and the clipboard. ShowControlMenu relies on these conditions and does
// not check them again when it carries out a command.
void AddRowCommands(KXPopupMenu& menu, const ControlDescriptor& row, const BoundRecords& records) {
    const ControlClipboard& clipboard = ControlClipboard::Get();
    const bool canPaste = clipboard.IsCompatible(row, records);
    const bool isTexture = row.type == ControlType::TexturePath;

    menu.AddItem(kRowTitle, std::string(row.label), false, /*enabled=*/false);
    menu.AddSeparator();
    menu.AddItem(kCopy, "Copy");
    if (row.id == ControlId::AnchorPoint) menu.AddItem(kCopySpecial, "Copy Special");
    // The longer text appears only if the clipboard holds something that does not fit this row.
    // With an empty clipboard the item is plain "Paste", and disabled.
    menu.AddItem(kPaste, clipboard.IsValid() && !canPaste ? "Paste (Different Type)" : "Paste",
                 false, canPaste);
    menu.AddSeparator();
    menu.AddItem(kResetRow, isTexture ? "Clear" : "Reset");
    if (!isTexture) return;
    menu.AddSeparator();
    // Only texture rows get this far, which std::get needs, as it throws for a value of another
    // type.
    menu.AddItem(kShowFile, "Show in Explorer", false,
                 !std::get<TextureChannel*>(row.FindValue(records))->path.empty());
}

// With a mesh or nothing on show, the menu gets a disabled Reset and no more. Past the return, a
// missing model therefore means that there is a material.
void AddPaneCommands(KXPopupMenu& menu, const EditedObject& edited) {
    const SceneModel* model = edited.model;
    menu.AddItem(kReset, "Reset", false, model || edited.material);
    if (!model && !edited.material) return;

    menu.AddItem(kRename, "Rename");
    menu.AddSeparator();
    if (!model) {
        menu.AddItem(kSaveMaterial, "Save as Material Preset");
    } else if (model->IsExtrusion()) {
        menu.AddItem(kSaveBevel, "Save as Bevel Preset");
    } else {
        menu.AddItem(kSaveModel, "Save as Model Preset", false,
                     model->IsModelFile() || model->IsGroupFolder() ||
                         model->sourceType == SourceType::Parametric);
    }
}

}  // namespace

// True means that a menu was shown, even if it was dismissed or its command dropped. False means
// that no row lies under the cursor.
bool EditWindow::ShowControlMenu() {
    const EditWindowPanel* panel = GetRowPanel();
    const std::optional<size_t> index = panel ? panel->FindRowAtCursor() : std::nullopt;
    if (!index) return false;
    // The first row of the span is the one clicked. Paste and reset take the whole span, so a
    // command on a header reaches the rows under it.
    const ControlSpan rows = GetRowsUnder(panel->GetRows(), *index);
    const ControlDescriptor& row = rows.front();

    KXPopupMenu menu(this);
    AddRowCommands(menu, row, GetBoundRecords(edited_));
    const int command = menu.ShowAtCursor();
    // Renders are delivered while the menu is open, and may bring another page.
    if (panel != GetRowPanel()) return true;

    ControlClipboard& clipboard = ControlClipboard::Get();
    // Fetched again after the menu has closed, because another record may have come up on the same
    // page meanwhile.
    const BoundRecords records = GetBoundRecords(edited_);
    const auto placeItem = [this] { return PlaceEditedItem(edited_, editor_.GetCurrentModel()); };
    switch (command) {
        case kCopy: clipboard.Copy(row, records); break;
        case kCopySpecial: clipboard.Copy(row, records, GetWorldPivot(placeItem())); break;
        case kPaste:
            ChangeRows(rows, [&] {
                // A pivot from Copy Special is a point in the world, so the item's pivot is moved
                // there and no row values are pasted.
                if (const auto pivot = clipboard.GetPivot()) return MovePivot(placeItem(), *pivot);
                clipboard.Paste(rows, records);
            });
            break;
        case kResetRow: ChangeRows(rows, [&] { ResetRows(rows, records); }); break;
        // The cast holds because this command is offered for texture rows only.
        case kShowFile: static_cast<KXPathBox*>(panel->GetControl(*index))->ShowInExplorer(); break;
    }
    return true;
}

// Makes one undo step of the change, then binds the page again, since the change went into the
// record and not through the controls. A single row that asks for a rebuild is enough to have one
// for the whole span.
void EditWindow::ChangeRows(ControlSpan rows, const std::function<void()>& change) {
    editor_.CaptureUndoState();
    change();
    editor_.PushUndoState();
    ShowPage();
    AnnounceChange(std::ranges::any_of(rows, &ControlDescriptor::rebuild));
}

void EditWindow::ShowPaneMenu() {
    auto* frame = dynamic_cast<KXUIPanel*>(GetParent());
    const bool isMaximized = frame && frame->IsMaximized();
    KXPopupMenu menu(this);
    AddPaneCommands(menu, edited_);
    // Disabled where the parent is not a panel that can be maximized, so `frame` is not null when
    // the command arrives.
    menu.AddItem(kMaximize, isMaximized ? "Restore Panel Size" : "Maximize Panel", false, frame);

    // The edited object may change while the menu is open. The copy tells whether the command
    // still concerns the object it was offered for; if not, it is dropped.
    const EditedObject offered = edited_;
    const int command = menu.Show({GetSize().x - kMenuButtonOffset, -kMenuButtonOffset});
    if (offered.model != edited_.model || offered.material != edited_.material) return;
    switch (command) {
        // Reset is enabled only for a model or a material, so without a material there is a model.
        case kReset: return edited_.material ? ResetEditedMaterial() : ResetEditedModel();
        case kRename: return Rename();
        case kSaveMaterial:
            return editor_.GetMaterialBrowser().SaveMaterialPreset(edited_.material);
        case kSaveModel: return editor_.GetModelBrowser().SaveVX3(edited_.model);
        case kSaveBevel: return editor_.GetMaterialBrowser().SaveBevelPreset(edited_.model);
        case kMaximize:
            return isMaximized ? editor_.GetPanelManager().RestorePanels()
                               : editor_.GetPanelManager().MaximizePanel(frame);
    }
}

// On a mesh's page both pointers are null, and RenameModel returns at once.
void EditWindow::Rename() {
    if (!edited_.material) return RenameModel(edited_.model);
    editor_.GetMaterialBrowser().RenameMaterial(edited_.material);
    Redraw();
}

void EditWindow::ResetEditedMaterial() {
    // The bevel copy, where there is one, goes back to its defaults in the same undo step as the
    // material.
    BevelCopy* bevel = GetBoundRecords(edited_).bevel;
    editor_.CaptureUndoState();
    edited_.material->SetDefaults(/*resetName=*/false);
    if (bevel) *bevel = {};
    editor_.PushUndoState();

    Edit({.material = edited_.material, .materialIndex = edited_.materialIndex});
    AnnounceChange(/*rebuild=*/true, /*draft=*/false);
}

void EditWindow::ResetEditedModel() {
    // Read before the reset, which may clear these flags.
    const bool hadAnimation = edited_.model->hasNodes || edited_.model->hasAnimation;
    editor_.CaptureUndoState();
    ResetModelSettings(*edited_.model);
    editor_.PushUndoState();

    ShowPage();
    AnnounceChange(/*rebuild=*/true, /*draft=*/false);
    editor_.GetSceneTree().RebuildRows();
    // What the file says of its animation is read back when the model is loaded.
    if (hadAnimation) editor_.SetSelection(editor_.GetSelection(), {.force = true});
}

}  // namespace voxtrel
