#include "editor/relink/RelinkCommands.h"

#include "editor/context/EditorContext.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/relink/FixPresetsUI.h"
#include "editor/relink/RelinkWindow.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

RelinkSearch StartSearch(EditorContext& editor) {
    const EditorPreferences& preferences = editor.GetPreferences();
    return RelinkSearch(editor.GetScene(), editor.GetRenderer().GetLibrary(),
                        preferences.relinkSearchFolders, preferences.relinkLookupDepth);
}

void RunRelinkWindow(EditorContext& editor, RelinkSearch& search) {
    if (!RelinkWindow(editor.GetWindow().GetNativeWindow(), search).Run()) return;

    editor.CaptureUndoState();
    search.ApplyFoundPaths();
    editor.PushUndoState();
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
    if (!search.HasEntries()) return;

    KXPopupDialog question(&editor.GetWindow(), "Missing Files",
                           "Voxtrel 3D detected missing files.\nWould you like to relink them now?",
                           KXPopupDialog::Buttons::YesNo);
    if (question.DoModal() == KXWindow::kAccepted) RunRelinkWindow(editor, search);
}

void ShowFixPresetsDialog(EditorContext& editor) {
    FixPresetsUI(&editor.GetWindow(), editor.GetRenderer().GetLibrary(), editor.GetScene())
        .DoModal();
}

}  // namespace voxtrel
