/*
 * Runs the relink dialogs modally over the open scene. A search is built from the scene, the
 * renderer's library and the preferences; the window then edits that same search object, and its
 * found paths reach the scene only after the window was accepted. The search is a local of the
 * calling function and holds references to the scene and library, so it lives just as long as the
 * dialogs need it. Preset repair is separate and shares none of this.
 */
#include "editor/relink/RelinkCommands.h"

#include <algorithm>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/relink/FixPresetsUI.h"
#include "editor/relink/RelinkWindow.h"
#include "foundation/Product.h"
#include "foundation/files/Paths.h"
#include "foundation/text/Format.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

/// Of the missing files that the question names; the relink window lists them all.
constexpr size_t kMaxNamedFiles = 4;

RelinkSearch StartSearch(EditorContext& editor) {
    const EditorPreferences& preferences = editor.GetPreferences();
    return RelinkSearch(editor.GetScene(), editor.GetRenderer().GetLibrary(),
                        preferences.relinkSearchFolders, preferences.relinkLookupDepth);
}

/// The question names what is missing, and where it can be relinked later.
std::string DescribeMissingFiles(const RelinkSearch& search) {
    std::vector<std::string> names;
    for (const auto* entries : {&search.modelEntries, &search.textureEntries}) {
        for (const RelinkEntry& entry : *entries) {
            if (entry.missing) names.push_back(GetPathLeaf(entry.scenePath));
        }
    }
    if (names.empty()) return {};
    std::string list;
    // With six missing files the list reads "a, b, c, d and 2 more"; with four or fewer there is
    // no tail.
    const size_t shown = std::min(names.size(), kMaxNamedFiles);
    for (size_t i = 0; i < shown; ++i) list += (i ? ", " : "") + names[i];
    if (names.size() > shown) list += FormatText(" and %zu more", names.size() - shown);
    return "\n\nMissing: " + list + ".\nFile > Relink Scene Files relinks them at any time.";
}

void RunRelinkWindow(EditorContext& editor, RelinkSearch& search) {
    if (!RelinkWindow(editor.GetWindow().GetNativeWindow(), search).Run()) return;

    // The capture has to come before the paths are applied, since those are written straight into
    // the scene's records.
    editor.CaptureUndoState();
    search.ApplyFoundPaths();
    editor.PushUndoState();
    // Reached only after an accepted window, so cancelling also drops changes to the folders and
    // the depth.
    editor.GetPreferences().relinkSearchFolders = search.GetSearchFolders();
    editor.GetPreferences().relinkLookupDepth = search.lookupDepth;

    // The models that were missing have yet to be loaded.
    editor.LoadAllModels();
    editor.SetSelection(editor.GetSelection(), {.force = true});
    editor.GetPreview().RequestRender(/*draft=*/false);
}

}  // namespace

void ShowRelinkDialog(EditorContext& editor) {
    RelinkSearch search = StartSearch(editor);
    RunRelinkWindow(editor, search);
}

void OfferToRelinkMissingFiles(EditorContext& editor) {
    RelinkSearch search = StartSearch(editor);
    // A new search gathers missing files only, so having entries here means that something is
    // missing.
    if (!search.HasEntries()) return;

    KXPopupDialog question(&editor.GetWindow(), "Missing Files",
                           std::string(product::kName) +
                               " detected missing files.\nWould you like to relink them now?" +
                               DescribeMissingFiles(search),
                           KXPopupDialog::Buttons::YesNo);
    // The window continues with the search already made, so the folders are not indexed a second
    // time.
    if (question.DoModal() == KXWindow::kAccepted) RunRelinkWindow(editor, search);
}

void ShowFixPresetsDialog(EditorContext& editor) {
    FixPresetsUI(&editor.GetWindow(), editor.GetRenderer().GetLibrary(), editor.GetScene())
        .DoModal();
}

}  // namespace voxtrel
