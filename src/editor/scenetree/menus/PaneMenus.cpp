/*
 * Builds the scene tree's own menus when they are opened and shows them at once. Each run fills a
 * local menu with actions, shows it, carries out the chosen action before the call returns, and
 * then refreshes the tree. Whether items are greyed out is settled while the menu is filled, from
 * the scene or the selected rows at that moment. Most of the work is handed to the tree's commands
 * or the property pane.
 */
#include "editor/scenetree/menus/PaneMenus.h"

#include <algorithm>

#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/scenetree/SceneWindow.h"
#include "editor/scenetree/commands/TreeCommands.h"
#include "editor/scenetree/menus/ActionMenu.h"
#include "editor/scenetree/rows/SceneSlot.h"
#include "ui/kx/panes/KXPanelManager.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

enum MenuIndex { kFileMenu = 1, kEditMenu, kViewMenu };

std::function<void()> Expanding(EditorContext& editor, bool expand, bool underSelectionRoot) {
    // The flags are copied because the action runs after this function has returned. The editor is
    // held by reference and has to outlive the menu.
    return [=, &editor] { TreeCommands(editor).SetExpanded(expand, underSelectionRoot); };
}

std::function<void()> RemovingAll(EditorContext& editor) {
    return [&editor] { TreeCommands(editor).RemoveAllObjects(); };
}

void AddMaterialExpansion(ActionMenu& menu, EditorContext& editor) {
    menu.Add("Expand All Materials", Expanding(editor, true, false));
    menu.Add("Collapse All Materials", Expanding(editor, false, false));
    menu.AddSeparator();
}

void FillEditMenu(ActionMenu& menu, EditorContext& editor, const RowColumn& column) {
    PropertyPane& properties = editor.GetPropertyEditor();
    const std::vector<RowKey> rows = column.GetSelectedKeys();
    const bool startsWithMaterial = !rows.empty() && rows.front().IsMaterial();
    // all_of is true for an empty list, so having no selected rows needs its own check.
    const bool allModels = !rows.empty() && std::ranges::all_of(rows, &RowKey::IsModel);

    const auto resetChannels = [&] {
        properties.SetAuxChannel(editor.GetSelection(), 0, /*alsoAllMeshes=*/true,
                                 /*recurseGroups=*/true);
    };
    const auto resetTransforms = [&] {
        properties.ResetTransforms(editor.GetSelection(), /*recurseGroups=*/true);
    };
    // The rows are a local of this function and the action runs after it returns, so they are
    // copied. What the other actions capture by reference are references themselves, to objects
    // that live on in the caller.
    const auto duplicate = [&properties, rows](bool withMaterials) {
        SelectionSet items;
        for (const RowKey& row : rows) items.Select(row.model);
        properties.DuplicateModels(items, {.duplicateMaterials = withMaterials});
    };
    const auto rename = [&] {
        // Asks for the selected rows again when the item is chosen, and does nothing if there are
        // none by then. Of several, the first is renamed.
        if (const auto selected = column.GetSelectedRows(); !selected.empty())
            selected[0]->Rename();
    };

    menu.Add("Reset Aux Animations", resetChannels, !startsWithMaterial);
    menu.Add("Reset Transforms", resetTransforms, !startsWithMaterial);
    menu.AddSeparator();
    menu.Add("Duplicate Models", std::bind_front(duplicate, false), allModels);
    menu.Add("Duplicate All", std::bind_front(duplicate, true), allModels);
    menu.AddSeparator();
    // A material selection may show as more than one row, so a first row that is a material is
    // enough.
    menu.Add("Rename", rename, rows.size() == 1 || startsWithMaterial);
}

void FillViewMenu(ActionMenu& menu, EditorContext& editor, bool enabled) {
    menu.Add("Expand Model Materials", Expanding(editor, true, true), enabled);
    menu.Add("Collapse Model Materials", Expanding(editor, false, true), enabled);
    menu.AddSeparator();
    menu.Add("Expand All", Expanding(editor, true, false), enabled);
    menu.Add(
        "Collapse All", [&editor] { TreeCommands(editor).CollapseAll(); }, enabled);
}

}  // namespace

void AddTreeMenus(KXMenuBar& bar) {
    bar.AddMenu(kFileMenu, "File");
    bar.AddMenu(kEditMenu, "Edit");
    bar.AddMenu(kViewMenu, "View");
}

void RunTreeMenu(SceneWindow& tree, int menuIndex, KXPoint point) {
    EditorContext& editor = tree.GetEditor();
    // An empty scene greys out removal and the whole View menu. The Edit menu goes by the selected
    // rows instead.
    const bool hasItems = !editor.GetScene().models.empty();
    ActionMenu menu(tree);
    switch (menuIndex) {
        case kFileMenu: menu.Add("Remove all Objects", RemovingAll(editor), hasItems); break;
        case kEditMenu: FillEditMenu(menu, editor, tree.GetRows()); break;
        case kViewMenu: FillViewMenu(menu, editor, hasItems); break;
    }
    // Returns after the chosen action has run, so the redraw shows its result.
    menu.Run(point);
    tree.Redraw();
}

void RunTreeOptionsMenu(SceneWindow& tree, KXPoint point) {
    EditorContext& editor = tree.GetEditor();
    KXPanelManager& manager = editor.GetPanelManager();
    // The tree must sit directly in a KXUIPanel; with any other parent the cast throws
    // std::bad_cast.
    auto& frame = dynamic_cast<KXUIPanel&>(*tree.GetParent());

    ActionMenu menu(tree);
    AddMaterialExpansion(menu, editor);
    menu.Add("Disable All Channels", [&] { TreeCommands(editor).DisableAllChannels(); });
    menu.AddSeparator();
    menu.Add("Remove All Objects", RemovingAll(editor));
    menu.AddSeparator();
    // Decided as the menu opens, so just one of the two items is offered.
    if (frame.IsMaximized()) {
        menu.Add("Restore Panel Size", [&] { manager.RestorePanels(); });
    } else {
        menu.Add("Maximize Panel", [&] { manager.MaximizePanel(&frame); });
    }
    menu.Run(point);
    tree.Redraw();
}

void RunTreeBackgroundMenu(SceneWindow& tree) {
    EditorContext& editor = tree.GetEditor();
    ActionMenu menu(tree);
    menu.Add("New Group Folder", [&] { TreeCommands(editor).NewGroupFolder(/*topLevel=*/true); });
    menu.Add("Import 3D Object",
             [&] { editor.GetModelBrowser().ImportModels(/*sequence=*/false); });
    menu.AddSeparator();
    AddMaterialExpansion(menu, editor);
    menu.Add("Remove All Objects", RemovingAll(editor));
    menu.RunAtCursor();
    // Runs even if the menu was dismissed. The actions here can add or remove items, so the list
    // of rows is made again rather than only redrawn.
    tree.RebuildRows();
}

}  // namespace voxtrel
