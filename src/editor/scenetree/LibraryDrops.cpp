/*
 * Turns what is dragged out of the library into edits of the scene. Tracking lights up the rows
 * that would take the drop; a drop clears those highlights, then tries the preview or the row
 * under the pointer. That row decides what changes: itself alone, or the whole selection it
 * belongs to. Edits run through SlotCommands or the editor context.
 */
#include "editor/scenetree/LibraryDrops.h"

#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/scenetree/RowColumn.h"
#include "editor/scenetree/commands/SlotCommands.h"
#include "editor/scenetree/edits/MaterialEdits.h"
#include "editor/scenetree/rows/SceneSlot.h"
#include "foundation/files/ContentPack.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {
namespace {

const SceneMaterial* GetSelectedMaterial(const SelectionSet& selection) {
    if (!selection.IsMaterialSlotMode()) return nullptr;
    return RowKey{.model = selection.GetSlotModel(), .slot = selection.GetMaterialIndex()}
        .FindMaterial();
}

}  // namespace

bool LibraryDrops::IsOverPreview() const {
    return IsCursorOver(editor_.GetPreview().GetDisplay());
}

SelectionSet LibraryDrops::GetTargets(const RowKey& row) const {
    // FindSelectedRows is asked about this single row, so a result that is not empty means the
    // selection covers it. A material row stands for itself even when it is selected.
    const SelectionSet selection = editor_.GetSelection();
    const bool isSelected = !FindSelectedRows({&row, 1}, selection).empty();
    return isSelected && !row.IsMaterial() ? selection : row.ToSelection();
}

void LibraryDrops::TrackLibraryDrag(LibraryDrag kind) {
    LibraryHover hover{.kind = kind,
                       .aimsAtSelection = IsOverPreview() && IsKeyDown(key::kAlt),
                       .selection = editor_.GetSelection()};
    if (const SceneSlot* row = rows_.FindRowAtCursor()) hover.row = row->GetKey();
    // Each row is set on or off anew, so a highlight from the pointer's last place goes out.
    for (SceneSlot* row : rows_.GetRowsByPosition()) {
        row->SetDropHighlight(hover.LightsUp(row->GetKey()));
    }
}

void LibraryDrops::DropMaterial(SceneMaterial& material) {
    rows_.ClearDropHighlights();
    if (IsOverPreview() && editor_.GetPreview().DropMaterial(&material)) return;
    const SceneSlot* row = rows_.FindRowAtCursor();
    if (!row) return;

    const RowKey key = row->GetKey();
    // Read before the assignment: afterwards the row holds the new material, and the comparison
    // with the edited one would fail.
    const bool replacesEdited = RowUsesMaterial(key, GetSelectedMaterial(editor_.GetSelection()));
    const SelectionSet targets = GetTargets(key);
    const auto assigned = AssignMaterial(targets, material, IsKeyDown(key::kControl));
    if (replacesEdited) {
        editor_.GetPropertyEditor().ShowMaterial(targets.GetSlotModel(), assigned.get(),
                                                 std::max(key.slot, 0));
    }
}

std::shared_ptr<SceneMaterial> LibraryDrops::AssignMaterial(const SelectionSet& targets,
                                                            SceneMaterial& material,
                                                            bool allSlots) {
    if (targets.IsEmpty()) return nullptr;
    // DropMaterial has done this already, but SceneWindow also calls this method directly.
    rows_.ClearDropHighlights();
    const auto assigned = SlotCommands(editor_).AssignMaterial(targets, material, allSlots);

    const std::vector<RowKey> selected = rows_.GetSelectedKeys();
    // The property pane follows when exactly one row is highlighted and it now holds the assigned
    // material.
    if (selected.size() == 1 && selected[0].FindMaterial() == assigned.get()) {
        editor_.GetPropertyEditor().ShowMaterial(selected[0].model, assigned.get(),
                                                 selected[0].slot);
    }
    editor_.CheckMaterialTextureSizes(editor_.GetWindow(), *assigned);
    return assigned;
}

void LibraryDrops::DropModelFile(const std::string& path, const std::string& packPath) {
    rows_.ClearDropHighlights();
    if (!IsOverPreview() && !IsCursorOver(rows_)) return;
    const SceneSlot* row = rows_.FindRowAtCursor();
    SceneModel* folder = row && row->GetKey().IsModel() ? row->GetKey().model : nullptr;
    // A model row that is no group folder refuses the file. A mesh row, a material row or empty
    // space leaves the folder null, and the model goes to the top level.
    if (folder && !folder->IsGroupFolder()) return;

    const std::optional<ImportOptions> options =
        editor_.ChooseImportOptions(path, /*sequence=*/false);
    if (!options) return;
    editor_.AddModel({.path = packPath.empty() ? path : PackPath{packPath, path}.Joined(),
                      .sourceType = SourceType::LibraryFile,
                      .options = *options,
                      .parent = folder,
                      .topLevel = !folder});
}

void LibraryDrops::DropBevelPreset(const std::string& path) {
    rows_.ClearDropHighlights();
    const SceneSlot* row = rows_.FindRowAtCursor();
    if (IsOverPreview()) {
        SlotCommands(editor_).ApplyBevelPresetFile(editor_.GetSelection(), path);
    } else if (row && !row->GetKey().IsMesh()) {
        // A mesh row takes no preset, so this is reached for model and material rows.
        SlotCommands(editor_).ApplyBevelPresetFile(GetTargets(row->GetKey()), path);
    }
}

}  // namespace voxtrel
