/*
 * Names the menus of the menu bar, and builds the chosen one as a popup each time it is opened.
 * Filling a menu stores a function for each command under the id its item gets, and the id that
 * the popup returns picks the function to run. Since menus are filled afresh, their items can
 * depend on the keys held down and on the selection at that moment.
 */
#include "editor/window/commands/Menus.h"

#include <functional>
#include <vector>

#include "editor/context/WebPages.h"
#include "editor/dialogs/PreferencesUI.h"
#include "editor/relink/RelinkCommands.h"
#include "editor/window/Workspace.h"
#include "editor/window/commands/FileCommands.h"
#include "editor/window/commands/SceneCommands.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/dialogs/KXPopupMenu.h"
#include "ui/kx/panes/KXMenuBar.h"

namespace voxtrel {
namespace {

// The menu bar is given these numbers in AddMenus(), and RunMenu() expects them back as menuIndex.
enum MenuIndex { kFileMenu, kWindowMenu, kHelpMenu };

/// Gives the items of a menu and of its submenus their ids, and remembers what they do.
class Commands {
public:
    // The id is the number of commands so far, this one included, so ids start at 1 and run on
    // through submenus. The third command added gets id 3 and is found at commands_[2].
    void Add(KXPopupMenu& menu, std::string text, std::function<void()> command) {
        commands_.push_back(std::move(command));
        menu.AddItem(int(commands_.size()), std::move(text));
    }

    // An id of zero or less runs nothing, which is why Add() gives out no such id.
    void Run(int id) const {
        if (id > 0) commands_[id - 1]();
    }

private:
    std::vector<std::function<void()>> commands_;
};

// The commands run after this function has returned, so they may refer only to what outlives it.
// The editor belongs to the caller; anything local has to be captured by value.
void FillFileMenu(KXPopupMenu& menu, Commands& commands, EditorContext& editor) {
    const auto add = [&](const char* text, std::function<void()> command) {
        menu.AddSeparator();
        commands.Add(menu, text, std::move(command));
    };
    const bool shift = IsKeyDown(key::kShift);
    SceneModel* item = editor.GetSelection().GetSingleItem();

    KXPopupMenu& import = menu.AddSubmenu("Import");
    commands.Add(import, "3D Object", [&] { editor.GetModelBrowser().ImportModels(false); });
    commands.Add(import, "3D Sequence", [&] { editor.GetModelBrowser().ImportModels(true); });
    add("Relink Scene Files", [&] { ShowRelinkDialog(editor); });
    // The keys are read while the menu is being filled; pressing them once it is open adds
    // nothing.
    if (shift && IsKeyDown(key::kControl) && IsKeyDown(key::kAlt)) {
        add("Relink Presets", [&] { ShowFixPresetsDialog(editor); });
    }
    if (shift && item && item->IsExtrusion()) {
        // The command holds its own reference to the model, so the model is still there when the
        // command runs.
        add("Export as OBJ", [&, model = item->Retain()] { ExportExtrusion(editor, *model); });
    }
    add("Preferences", [&] { PreferencesUI(&editor.GetWindow(), editor).DoModal(); });
    add("Reset All", [&] { SceneCommands(editor).ResetAll(); });
    add("Replace VX3 Materials", [&] { ReplaceVX3Materials(editor.GetWindow()); });
    add("Cancel Changes", [&] { editor.GetWindow().Close(); });
    commands.Add(menu, "Save Changes", [&] { editor.GetWindow().EndModal(KXWindow::kAccepted); });
}

void FillWindowMenu(KXPopupMenu& menu, Commands& commands, EditorContext& editor,
                    Workspace& workspace) {
    commands.Add(menu, "Reset Panels Layout", [&] { workspace.ApplyPanelLayout(); });
    menu.AddSeparator();
    for (int index = 0; index < kBuiltInLayoutCount; ++index) {
        // The index is copied because the loop variable is gone by the time the command runs. The
        // preference is set first, as ApplyPanelLayout() reads the layout's number from there.
        commands.Add(menu, "Layout " + std::to_string(index + 1), [&, index] {
            editor.GetPreferences().layoutIndex = index;
            workspace.ApplyPanelLayout();
        });
    }
}

void FillHelpMenu(KXPopupMenu& menu, Commands& commands, EditorContext& editor) {
    commands.Add(menu, "Help & Tips", [&] { OpenWebPage(&editor.GetWindow(), WebPage::Help); });
    commands.Add(menu, "Check for Updates",
                 [&] { OpenWebPage(&editor.GetWindow(), WebPage::Updates); });
}

}  // namespace

void AddMenus(KXMenuBar& bar) {
    bar.AddMenu(kFileMenu, "File");
    bar.AddMenu(kWindowMenu, "Window");
    bar.AddMenu(kHelpMenu, "Help");
}

// The popup returns the chosen id before the command starts, so a command that opens a dialog does
// not run inside Show(). The commands must live until then, hence the local object beside the
// menu.
void RunMenu(EditorContext& editor, Workspace& workspace, int menuIndex, KXPoint position) {
    KXPopupMenu menu(&editor.GetWindow());
    Commands commands;
    if (menuIndex == kFileMenu) FillFileMenu(menu, commands, editor);
    if (menuIndex == kWindowMenu) FillWindowMenu(menu, commands, editor, workspace);
    if (menuIndex == kHelpMenu) FillHelpMenu(menu, commands, editor);
    commands.Run(menu.Show(position));
}

}  // namespace voxtrel
