/*
 * Carries out the tree's commands on items: selecting, removing, moving, grouping, switching and
 * expanding. The rearranging and switching itself is done by free functions on the scene; the
 * methods here decide whether a command applies, bracket it as an undo step, and then renew the
 * selection and the rows. The order matters: checks first, then CaptureUndoState, the change, and
 * PushUndoState, which Commit joins with a rebuild and a render. Expanding changes only rows, so
 * those commands request no render.
 */
#include "editor/scenetree/commands/TreeCommands.h"

#include <algorithm>
#include <utility>

#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/editing/SceneEdits.h"

namespace voxtrel {
namespace {

/// A selection remembers its top-level item, which a move may have changed.
SelectionSet SelectAnew(const SelectionSet& former) {
    // Only whole items and meshes are carried over, by selecting them afresh under their present
    // parents.
    SelectionSet selection;
    for (const SceneEntry& entry : former.GetEntries()) {
        if (entry.whole) selection.Select(entry.item);
        for (int mesh : entry.meshes) selection.SelectMesh(entry.item, mesh);
    }
    return selection;
}

}  // namespace

// The editor and the tree are each told of the selection, so setting one does not stand in for the
// other. `change` goes to the editor alone.
void TreeCommands::Select(const SelectionSet& selection, SelectionChange change) {
    editor_.GetSceneTree().SetSelection(selection);
    editor_.GetSceneTree().RebuildRows();
    editor_.SetSelection(selection, change);
}

// The caller must have captured the undo state and finished its changes to the scene.
void TreeCommands::Commit() {
    editor_.PushUndoState();
    editor_.GetSceneTree().RebuildRows();
    editor_.GetPreview().RequestRender(/*draft=*/false);
}

// The tree's structure

void TreeCommands::RemoveAllObjects() {
    editor_.CaptureUndoState();
    // The selection points at models without owning them, so the property pane and the editor let
    // go before the list is cleared.
    editor_.GetPropertyEditor().ShowModel(nullptr);
    editor_.SetSelection({});
    scene_.models.clear();
    editor_.GetSceneTree().SetSelection({});
    Commit();
}

void TreeCommands::NewGroupFolder(bool topLevel) {
    editor_.CaptureUndoState();
    // With a null `near` the folder goes to the top level. An item that is no folder stands for
    // the nearest folder above it.
    SceneModel* near = topLevel ? nullptr : editor_.GetSelection().GetSingleEntry().item;
    Select(SelectionSet::InitWithItem(&AddGroupFolder(scene_, near)));
    // Commit is not needed: Select has rebuilt the rows, and a new, empty folder asks for no
    // render.
    editor_.PushUndoState();
}

void TreeCommands::MoveModelRows(std::span<SceneModel* const> items, const RowGeometry& rows,
                                 KXPoint point) {
    const std::optional<DropPlace> place = FindDropPlace(rows, point, items);
    if (!place) return;

    // The lead is the first item that has a parent, or else the last item. Of A at the top level,
    // B in a folder and C in a folder, B leads. The list is not empty here, as FindDropPlace
    // refuses an empty one.
    const auto nested = std::ranges::find_if(items, &SceneModel::parent);
    SceneModel& lead = nested != items.end() ? **nested : *items.back();
    // Must be read before MoveItems gives the lead another parent.
    const SceneModel* formerRoot = GetTopAncestor(lead.parent);

    editor_.CaptureUndoState();
    MoveItems(scene_, items, *place);
    SelectAfterMove(items, lead, formerRoot);
    Commit();
}

/// A selection cannot span two top-level items, so it follows the lead.
void TreeCommands::SelectAfterMove(std::span<SceneModel* const> items, SceneModel& lead,
                                   const SceneModel* formerRoot) {
    SelectionSet selection = SelectionSet::InitWithItem(&lead);
    // A lead that stays under the same top-level item leaves the selection as it was. One that
    // goes from a folder under F to one under G has all moved items selected with it. One that
    // enters or leaves the top level is selected alone.
    if (lead.parent && formerRoot) {
        if (GetTopAncestor(&lead) == formerRoot) return;
        for (SceneModel* item : items) selection.Select(item);
    }
    Select(selection, {.force = true});
}

void TreeCommands::GroupIntoNewFolder(std::span<SceneModel* const> items, bool takePlacement) {
    if (items.empty()) return;
    editor_.CaptureUndoState();
    // Qualified, because the method of the same name hides the free function.
    voxtrel::GroupIntoNewFolder(scene_, items, takePlacement);
    editor_.SetSelection(SelectAnew(editor_.GetSelection()));
    Commit();
}

// Enabling

void TreeCommands::SwitchRow(const RowKey& row, EnableClick click) {
    SceneModel& model = *row.model;
    if (row.IsModel() && click != EnableClick::Toggle && !model.parent) return;
    // The cast turns a negative index into a huge one, so this single test refuses both ends of
    // the range.
    if (row.IsMesh() && size_t(row.mesh) >= model.meshEnabled.size()) return;

    editor_.CaptureUndoState();
    if (row.IsModel()) {
        SwitchModel(model, click, editor_.GetSelection());
    } else if (row.IsMesh()) {
        SwitchMesh(model, row.mesh, click, editor_.GetSelection());
    } else {
        SwitchMaterialSlot(model, row.slot, click);
    }
    Commit();
}

void TreeCommands::ToggleSelectedEnabled() {
    editor_.CaptureUndoState();
    ToggleEnabled(editor_.GetSelection());
    Commit();
}

void TreeCommands::DisableAllChannels() {
    for (const auto& model : scene_.models) model->renderGroups = {};
}

// Expanding

void TreeCommands::ToggleExpanded(std::span<const RowKey> rows) {
    const auto isToggled = [](const RowKey& row) {
        return row.IsModel() && !row.model->IsGroupFolder();
    };
    if (std::ranges::none_of(rows, isToggled)) return;

    editor_.CaptureUndoState();
    for (const RowKey& row : rows) {
        // Each row goes in alone, so it switches by its own state and not by that of the other
        // rows. ToggleExpandAll passes its items in one call instead.
        if (isToggled(row)) ToggleExpandedTogether({&row.model, 1});
    }
    editor_.PushUndoState();
    editor_.GetSceneTree().RebuildRows();
}

void TreeCommands::ToggleExpandAll() {
    std::vector<SceneModel*> items = scene_.CollectModels();
    std::erase_if(items, [](const SceneModel* item) { return item->IsGroupFolder(); });
    if (items.empty()) return;

    editor_.CaptureUndoState();
    ToggleExpandedTogether(items);
    editor_.PushUndoState();
    editor_.GetSceneTree().RebuildRows();
}

void TreeCommands::SetExpanded(bool expand, bool underSelectionRoot) {
    SceneTreePane& tree = editor_.GetSceneTree();
    // A null root stands for the whole scene.
    const SceneModel* root = underSelectionRoot ? editor_.GetSelection().GetRoot() : nullptr;
    SetMaterialsExpanded(scene_.CollectModels(root), expand, tree.GetViewMode());
    tree.RebuildRows();
}

void TreeCommands::CollapseAll() {
    SceneTreePane& tree = editor_.GetSceneTree();
    // Group folders are included here, unlike in ToggleExpandAll.
    CollapseItems(scene_.CollectModels(), tree.GetViewMode());
    tree.RebuildRows();
}

}  // namespace voxtrel
