/*
 * Edits the scene's material list and the slots of its models, then has the affected panes catch
 * up. Changes made here run between CaptureUndoState and PushUndoState, while an assignment to a
 * selection is handed to the scene tree. New, duplicated and preset materials enter the list
 * through AppendCopy, which makes no undo calls itself and relies on its caller for them.
 */
#include "editor/library/materials/MaterialCommands.h"

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/context/panes/SceneTreePane.h"
#include "ui/kx/dialogs/KXInputDialog.h"

namespace voxtrel {

void MaterialCommands::NewMaterial() {
    AddToScene(SceneMaterial());
}

void MaterialCommands::AddToScene(const SceneMaterial& preset) {
    editor_.CaptureUndoState();
    AppendCopy(preset);
    editor_.PushUndoState();
}

// Duplicating "Oak" adds "Oak (copy)", and duplicating that adds "Oak (copy) (copy)".
void MaterialCommands::Duplicate(const SceneMaterial& material) {
    SceneMaterial copy(material);
    copy.name += " (copy)";
    AddToScene(copy);
}

void MaterialCommands::Reset(SceneMaterial& material) {
    editor_.CaptureUndoState();
    material.SetDefaults(/*resetName=*/false);
    editor_.PushUndoState();
    editor_.GetMaterialBrowser().UpdateMaterialThumbnail(&material);

    PropertyPane& properties = editor_.GetPropertyEditor();
    // Reloads the editor just when it is on this very material, so that another one being edited
    // stays in view.
    if (const EditedObject edited = properties.GetEditedObject(); edited.material == &material) {
        properties.ShowMaterial(edited.bevelModel, &material, edited.bevelSlot, {.force = true});
    }
}

void MaterialCommands::Rename(SceneMaterial& material) {
    KXInputDialog dialog(&editor_.GetWindow(), "Rename Material", material.name);
    if (dialog.DoModal() != KXWindow::kAccepted) return;
    if (dialog.GetText().empty() || dialog.GetText() == material.name) return;
    // Captured after the dialog, so that a cancelled, empty or unchanged name leaves no undo step.
    editor_.CaptureUndoState();
    material.name = dialog.GetText();
    editor_.PushUndoState();
    editor_.GetWindow().Redraw();
}

void MaterialCommands::ApplyToSelection(SceneMaterial& material) {
    // Holding Alt asks for the material in all slots. With nothing selected, a material that is
    // already in the scene is left alone.
    if (const SelectionSet selection = editor_.GetSelection(); !selection.IsEmpty()) {
        editor_.GetSceneTree().AssignMaterial(selection, selection.GetMaterialIndex(), &material,
                                              /*allSlots=*/IsKeyDown(key::kAlt));
    } else if (!IsInScene(material)) {
        AddToScene(material);
    }
}

void MaterialCommands::ApplyToAll(SceneMaterial& material) {
    editor_.CaptureUndoState();
    // Calls AppendCopy rather than AddToScene, whose own capture and push would make the copy an
    // undo step apart from the slot changes.
    const auto applied = IsInScene(material) ? material.Retain() : AppendCopy(material);
    for (SceneModel* model : scene_.CollectModels()) {
        for (MaterialSlot& slot : model->materialSlots) slot.material = applied;
        model->changed = true;
    }
    editor_.GetPropertyEditor().ShowMaterial(nullptr, applied.get(), 0);
    editor_.GetSceneTree().RebuildRows();
    editor_.GetPreview().RequestRender(/*draft=*/false);
    editor_.PushUndoState();
}

void MaterialCommands::ShowInPropertyEditor(SceneMaterial& material) {
    editor_.GetPropertyEditor().ShowMaterial(nullptr, &material, 0, {.lookUp = true});
    SceneTreePane& tree = editor_.GetSceneTree();
    tree.ClearSelectedRows();
    tree.ScrollSelectionIntoView();
    tree.GetPanel().Redraw();
}

void MaterialCommands::RefreshPreviewOf(const SceneMaterial& material) {
    SceneModel* root = editor_.GetSelection().GetRoot();
    if (root && UsesMaterial(*root, &material)) editor_.GetPreview().RequestRender(/*draft=*/true);
}

bool MaterialCommands::IsInScene(const SceneMaterial& material) const {
    return scene_.IndexOfMaterial(&material) >= 0;
}

std::shared_ptr<SceneMaterial> MaterialCommands::AppendCopy(const SceneMaterial& material) {
    const auto copy = std::make_shared<SceneMaterial>(material);
    scene_.materials.push_back(copy);
    editor_.GetMaterialBrowser().RefreshSceneMaterials();
    return copy;
}

}  // namespace voxtrel
