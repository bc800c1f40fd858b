/*
 * Carries out the edits that add or remove models and materials, each as one undo step. The steps
 * share an order: capture the undo state, change the scene, set the selection if it changes, push
 * the undo state, then refresh the panes. The property pane is the exception, as it lets go of a
 * record before that record is removed or, for a replaced model, directly after. An edit that
 * turns out to have nothing to do returns without pushing a step.
 */
#include "editor/window/commands/SceneCommands.h"

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/context/panes/SceneTreePane.h"
#include "editor/editing/ImportCheck.h"
#include "editor/editing/SceneEdits.h"
#include "editor/window/commands/FileChecks.h"
#include "foundation/files/ContentPack.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

// The panes point at records without owning them, so whatever leaves the scene is held until they
// have been refreshed.

namespace voxtrel {

// Returns null if the file is refused or cannot be read, after telling the user why. The undo
// state is captured before CreateModel(), which is handed the scene; on failure it is not pushed.
std::shared_ptr<SceneModel> SceneCommands::AddModel(const NewModel& request) {
    if (!CheckImportable(request)) return nullptr;
    SceneTreePane& tree = editor_.GetSceneTree();
    LibraryPaths& library = editor_.GetRenderer().GetLibrary();
    editor_.CaptureUndoState();
    const std::shared_ptr<SceneModel> model = CreateModel(request, scene_, library);
    if (!model) {
        const std::string why = DescribeUnreadablePreset(library.GetAbsolutePath(request.path));
        KXPopupDialog(&editor_.GetWindow(), std::string(kUnimportableTitle),
                      why + "\nNothing was added to the scene.")
            .DoModal();
        return nullptr;
    }
    // Holds the model that the new one took the place of, if there was one, until the panes have
    // been refreshed.
    const std::shared_ptr<SceneModel> replaced =
        PlaceModel(scene_, model, request, editor_.GetSelection(), tree.GetAddToGroup());
    if (replaced) StopEditing(*replaced, nullptr);

    const SelectionSet selection = SelectionSet::InitWithItem(model.get());
    editor_.SetSelection(selection);
    editor_.PushUndoState();
    editor_.GetMaterialBrowser().RefreshSceneMaterials();
    tree.SetSelection(selection);
    tree.RebuildRows();
    // Comes last because the warning is modal: the scene, the undo step and the panes are complete
    // before it opens.
    TextureSizeCheck(editor_, editor_.GetWindow()).CheckModelTextureSizes(*model);
    return model;
}

// Only files of a model type that lie outside a pack are examined; other requests pass straight
// through. An empty description means that nothing speaks against the import.
bool SceneCommands::CheckImportable(const NewModel& request) const {
    // A pack's members were made by the library's own tools.
    if (!IsModelFileType(request.sourceType) || PackPath::Split(request.path)) return true;
    const std::string refusal =
        DescribeUnimportableFile(editor_.GetRenderer().GetLibrary().GetAbsolutePath(request.path));
    if (refusal.empty()) return true;
    KXPopupDialog(&editor_.GetWindow(), std::string(kUnimportableTitle), refusal).DoModal();
    return false;
}

void SceneCommands::RemoveItems(const SelectionSet& selection) {
    if (selection.IsEmpty()) return;
    editor_.CaptureUndoState();
    SelectionSet remaining = editor_.GetSelection();
    std::vector<std::shared_ptr<SceneModel>> removed;
    for (const SceneEntry& entry : selection.GetModelSelection()) {
        if (!IsInScene(scene_, entry.item)) continue;  // It went with its folder.
        SceneModel* neighbour = nullptr;
        // The neighbour is looked up while the item still has its place in the scene. The
        // remaining selection then becomes that neighbour, so the next entry is tested against it
        // and not against the selection the loop began with.
        if (ConcernsSelection(*entry.item, remaining)) {
            neighbour = FindNeighbour(scene_, *entry.item);
            remaining = SelectionSet::InitWithItem(neighbour);
        }
        StopEditing(*entry.item, neighbour);
        removed.push_back(RemoveItem(scene_, *entry.item));
    }
    editor_.SetSelection(remaining);
    editor_.PushUndoState();
    editor_.GetPreview().RequestRender(/*draft=*/false);
    editor_.GetSceneTree().SetSelection(remaining);
    editor_.GetSceneTree().RebuildRows();
}

// If the edited model is the item or lies below it, the pane moves on to the successor, or is
// emptied when that is null. If the pane shows a mesh, bevel or material that depends on the item,
// it is emptied, since the successor is no substitute for those.
void SceneCommands::StopEditing(SceneModel& item, SceneModel* successor) {
    PropertyPane& properties = editor_.GetPropertyEditor();
    const EditedObject edited = properties.GetEditedObject();
    if (IsInSubtree(edited.model, &item)) {
        properties.ShowModel(successor);
    } else if (IsInSubtree(edited.meshOwner, &item) || IsInSubtree(edited.bevelModel, &item) ||
               (edited.material && UsesMaterial(item, edited.material))) {
        properties.ShowModel(nullptr);
    }
}

void SceneCommands::RemoveMaterial(const SceneMaterial* material) {
    const int index = scene_.IndexOfMaterial(material);
    if (index < 0) return;
    // A copy of the shared pointer, not a reference into the scene's list: RemoveMaterials() takes
    // entries out of that list while it still reads its argument, and the material must outlast
    // the refresh.
    const std::vector removed{scene_.materials[index]};
    RemoveMaterials(removed);
    editor_.GetSceneTree().RebuildRows();
    editor_.GetPreview().RequestRender(/*draft=*/false);
}

void SceneCommands::RemoveUnusedMaterials() {
    // With nothing unused, no undo step is made.
    if (const auto unused = FindUnusedMaterials(scene_); !unused.empty()) RemoveMaterials(unused);
}

// Makes one undo step for the whole list. The caller's vector must own the materials, since it
// keeps them alive until the browser has been refreshed.
void SceneCommands::RemoveMaterials(const std::vector<std::shared_ptr<SceneMaterial>>& materials) {
    PropertyPane& properties = editor_.GetPropertyEditor();
    editor_.CaptureUndoState();
    for (const auto& material : materials) {
        if (properties.GetEditedObject().material == material.get()) properties.ShowModel(nullptr);
        RemoveMaterialFromScene(scene_, material.get());
    }
    // The material that is still being edited may have moved up the list.
    if (const EditedObject edited = properties.GetEditedObject(); edited.materialIndex >= 0) {
        // If the material at index 3 is being edited and the one at index 1 goes, the edited one
        // is now at 2. Showing it again, forced although it is the same material, brings the
        // pane's index up to date.
        properties.ShowMaterial(edited.bevelModel, edited.material, edited.bevelSlot,
                                {.force = true, .lookUp = true});
    }
    editor_.PushUndoState();
    editor_.GetMaterialBrowser().RefreshSceneMaterials();
}

void SceneCommands::ResetAll() {
    KXPopupDialog question(&editor_.GetWindow(), "Confirm", "Are you sure you want to reset all?",
                           KXPopupDialog::Buttons::YesNo);
    if (question.DoModal() != KXWindow::kAccepted) return;

    PreviewPane& preview = editor_.GetPreview();
    preview.ResetView(/*allViews=*/true);
    preview.ResetViewerOptions();
    editor_.GetPropertyEditor().ShowModel(nullptr);

    editor_.CaptureUndoState();
    // Not read again, but needed: this copy shares ownership of the scene's records, and keeps
    // them alive after Clear() until the browser and the tree have dropped their pointers.
    const Scene former = scene_;
    scene_.Clear();
    editor_.SetSelection({});
    editor_.PushUndoState();

    editor_.GetMaterialBrowser().RefreshSceneMaterials();
    editor_.GetSceneTree().SetSelection({});
    editor_.GetSceneTree().RebuildRows();
    editor_.GetWindow().Redraw();
}

}  // namespace voxtrel
