// The commands that the menus of the other panes, and the shortcuts, share.

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/SceneTreePane.h"
#include "editor/properties/EditWindow.h"
#include "editor/properties/edits/Duplicate.h"
#include "editor/properties/edits/ItemEdits.h"
#include "models/ModelSequence.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXInputDialog.h"

namespace voxtrel {

// Copies the models listed for the selection and selects the copies. The caller owns the undo step
// if it says that one is already open; otherwise a step is made here, unless there is nothing to
// copy.
void EditWindow::DuplicateModels(const SelectionSet& selection, Duplication how) {
    if (selection.IsEmpty()) return;
    const std::vector<SceneModel*> models = ListModelsToDuplicate(editor_.GetScene(), selection);
    const bool isOwnStep = !models.empty() && !how.undoAlreadyOpen;

    if (isOwnStep) editor_.CaptureUndoState();
    const SelectionSet copies = DuplicateInScene(editor_.GetScene(), models, how);
    if (isOwnStep) editor_.PushUndoState();

    if (how.duplicateMaterials) editor_.GetMaterialBrowser().RefreshSceneMaterials();
    editor_.GetSceneTree().SetSelection(copies);
    editor_.GetSceneTree().RebuildRows();
    editor_.SetSelection(copies);
}

void EditWindow::RenameModel(SceneModel* model) {
    if (!model) return;
    KXInputDialog dialog(&editor_.GetWindow(), "Rename Model", model->name);
    // The dialog runs before the undo state is captured, so cancelling leaves no trace. An empty
    // text counts as cancelling too, so a model keeps its name.
    if (dialog.DoModal() != KXWindow::kAccepted || dialog.GetText().empty()) return;

    editor_.CaptureUndoState();
    model->name = dialog.GetText();
    editor_.PushUndoState();
    editor_.GetWindow().Redraw();
    // The preview writes the selected model's name over its picture.
    editor_.GetPreview().RequestRender(/*draft=*/false);
}

void EditWindow::RenameMesh(SceneMesh* mesh) {
    if (!mesh) return;
    KXInputDialog dialog(&editor_.GetWindow(), "Rename Mesh", mesh->name);
    if (dialog.DoModal() != KXWindow::kAccepted) return;

    editor_.CaptureUndoState();
    // Here an empty text is an answer: it gives the mesh back its name from the model. Entering
    // "Lid" sets `userNamed` and the name "Lid"; entering nothing clears the flag and restores
    // `modelMeshName`.
    mesh->userNamed = !dialog.GetText().empty();
    mesh->name = mesh->userNamed ? dialog.GetText() : mesh->modelMeshName;
    editor_.PushUndoState();
    editor_.GetWindow().Redraw();
}

// Points the record at another file and leaves its other settings alone. The model must not be
// null. A sequence is replaced by a sequence, as its kind decides what the browser offers, and
// only the first file chosen is used.
void EditWindow::ReplaceModel(SceneModel* model) {
    const bool isSequence = model->sourceType == SourceType::Sequence;
    const std::vector<std::string> files = editor_.GetModelBrowser().ChooseModelFiles(isSequence);
    if (files.empty()) return;

    editor_.CaptureUndoState();
    model->path = editor_.MakeLibraryRelative(files.front());
    // These flags go by the meshes of the old file and would mean nothing for the new one.
    model->meshEnabled.clear();
    // Counted after the new path is stored, because the count is taken from the model itself.
    if (isSequence)
        model->frameCount = CountSequenceFrames(*model, editor_.GetRenderer().GetLibrary());
    model->changed = true;
    editor_.PushUndoState();

    const SelectionSet selection = editor_.GetSelection();
    // Selecting by force is needed because the record is the same object as before, although its
    // file is another.
    if (selection.IsSelected(model) && !selection.HasMeshSelection(model)) {
        editor_.SetSelection(SelectionSet::InitWithItem(model), {.force = true});
    }
    Redraw();
}

// Wraps the edits of all entries in one undo step, so undoing after a change to three entries
// restores all three. ShowPage then brings the new values into the controls. Requesting a render
// is left to the caller, which learns from the result whether anything was run.
bool EditWindow::EditEntries(const SelectionSet& selection,
                             const std::function<void(const SceneEntry&)>& edit) {
    if (selection.IsEmpty()) return false;
    editor_.CaptureUndoState();
    for (const SceneEntry& entry : selection.GetModelSelection()) edit(entry);
    editor_.PushUndoState();
    ShowPage();
    return true;
}

void EditWindow::ResetTransforms(const SelectionSet& selection, bool recurseGroups) {
    const auto reset = [=](const SceneEntry& entry) { ResetEntryTransforms(entry, recurseGroups); };
    if (!EditEntries(selection, reset)) return;
    editor_.GetPreview().RequestRender(/*draft=*/true);
    editor_.GetSceneTree().RebuildRows();
}

void EditWindow::ResetMeshTransforms(const SelectionSet& selection) {
    if (EditEntries(selection, ResetEntryMeshTransforms)) {
        editor_.GetPreview().RequestRender(/*draft=*/true);
    }
}

void EditWindow::SetAlignment(const SelectionSet& selection, Alignment alignment) {
    const auto align = [=](const SceneEntry& entry) {
        // Entries that are not whole are passed over, though the undo step is made all the same.
        if (entry.whole) entry.item->alignment = alignment;
    };
    if (EditEntries(selection, align)) editor_.GetPreview().RequestRender(/*draft=*/true);
}

void EditWindow::SetReflectMode(const SelectionSet& selection, int mode) {
    const auto set = [=](const SceneEntry& entry) { SetEntryReflectMode(entry, mode); };
    if (EditEntries(selection, set)) editor_.GetPreview().RequestRender(/*draft=*/true);
}

void EditWindow::SetAuxChannel(const SelectionSet& selection, int channel, bool alsoAllMeshes,
                               bool recurseGroups) {
    EditEntries(selection, [=](const SceneEntry& entry) {
        SetEntryAuxChannel(entry, channel, alsoAllMeshes, recurseGroups);
    });
}

}  // namespace voxtrel
