/*
 * Carries out the edits of materials, bevels and slots that the tree asks for, and brings the
 * panes up to date. An undoable edit changes the scene between CaptureUndoState and PushUndoState;
 * a check that can refuse it comes before the capture, so a refusal leaves no step open. Slots and
 * the scene's material list share ownership of the materials, so whatever goes into a slot has to
 * be listed too, by AdoptMaterial or AddMaterials. RefreshViews follows a change of slots, while
 * an edit inside one material updates just its thumbnail, its properties and the preview.
 */
#include "editor/scenetree/commands/SlotCommands.h"

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/editing/SceneEdits.h"
#include "editor/scenetree/commands/TreeCommands.h"
#include "editor/scenetree/edits/MaterialEdits.h"
#include "foundation/presets/ModelPreset.h"

namespace voxtrel {

void SlotCommands::RefreshViews() {
    editor_.GetMaterialBrowser().RefreshSceneMaterials();
    editor_.GetSceneTree().RebuildRows();
    editor_.GetPreview().RequestRender(/*draft=*/false);
}

// The pane is given back the material, model and slot it already shows, hence `force`. If it shows
// another material, it is left alone.
void SlotCommands::ShowAgainIfEdited(SceneMaterial& material) {
    PropertyPane& properties = editor_.GetPropertyEditor();
    const EditedObject edited = properties.GetEditedObject();
    if (edited.material != &material) return;
    properties.ShowMaterial(edited.bevelModel, &material, edited.bevelSlot,
                            {.force = true, .lookUp = edited.materialIndex >= 0});
}

// Null entries are skipped. The check runs against the growing list, so a material that occurs
// twice is added once: {A, null, A} adds just A.
void SlotCommands::AddMaterials(std::span<const std::shared_ptr<SceneMaterial>> materials) {
    for (const auto& material : materials) {
        if (material && scene_.IndexOfMaterial(material.get()) < 0) {
            scene_.materials.push_back(material);
        }
    }
}

// Slots

std::shared_ptr<SceneMaterial> SlotCommands::AssignMaterial(const SelectionSet& targets,
                                                            SceneMaterial& material,
                                                            bool allSlots) {
    editor_.CaptureUndoState();
    // Adoption may append to the scene's list, so it belongs inside the undo step. From here on
    // `assigned` counts, not `material`, which may have been copied.
    const std::shared_ptr<SceneMaterial> assigned = AdoptMaterial(scene_, material);
    AssignToSlots(targets, assigned, allSlots);
    editor_.PushUndoState();
    RefreshViews();
    return assigned;
}

void SlotCommands::SetMaterial(const RowKey& row, std::shared_ptr<SceneMaterial> material) {
    if (!row.FindSlot()) return;
    editor_.CaptureUndoState();
    // Has to come before the move below, which leaves `material` empty. A null material is not
    // listed, but still empties the slot.
    AddMaterials({&material, 1});
    row.FindSlot()->material = std::move(material);
    editor_.PushUndoState();
    RefreshViews();
}

void SlotCommands::ResetMaterial(const RowKey& row) {
    SceneMaterial* material = row.FindMaterial();
    if (!material) return;
    editor_.CaptureUndoState();
    // The object is changed in place, so other slots that share it are reset as well.
    material->SetDefaults(/*resetName=*/false);
    // Slot i of an extrusion goes with bevel i, so the slot index must stay below kMaxBevelCopies.
    if (row.model->IsExtrusion() && row.slot < kMaxBevelCopies) {
        row.model->extrusion.bevels[row.slot] = {};
    }
    editor_.PushUndoState();
    editor_.GetMaterialBrowser().UpdateMaterialThumbnail(material);
    ShowAgainIfEdited(*material);
    editor_.GetPreview().RequestRender(/*draft=*/false);
}

// Other slots that hold the original keep it. SetMaterial lists the copy and makes the undo step.
void SlotCommands::DuplicateAndReplace(const RowKey& row) {
    if (!row.FindMaterial()) return;
    const auto copy = std::make_shared<SceneMaterial>(*row.FindMaterial());
    copy->name += " copy";
    SetMaterial(row, copy);
    TreeCommands(editor_).Select(row.ToSelection());
}

void SlotCommands::SetShaderType(const RowKey& row, ShaderType type) {
    SceneMaterial* material = row.FindMaterial();
    // An unchanged type stops here, so settings already converted are not converted again.
    if (!material || material->shaderType == type) return;
    material->shaderType = type;
    ConvertShaderType(*material, /*toPhysical=*/type == ShaderType::Physical);
    material->changed = true;
    editor_.GetMaterialBrowser().UpdateMaterialThumbnail(material);
    ShowAgainIfEdited(*material);
    editor_.GetPreview().RequestRender(/*draft=*/false);
}

// Presets

void SlotCommands::ApplyBevelPresetFile(const SelectionSet& targets, const std::string& path) {
    const std::vector<SceneModel*> extrusions = FindBevelTargets(targets);
    if (extrusions.empty()) return;
    const std::optional<ModelPreset> preset = LoadModelPreset(path);
    if (!preset || !preset->root) return;

    editor_.CaptureUndoState();
    // The targets take the preset's own material pointers, so listing them once after the loop is
    // enough.
    for (SceneModel* extrusion : extrusions) TakeBevelPreset(*extrusion, *preset->root);
    AddMaterials(preset->materials);
    CommitBevels(targets);
}

void SlotCommands::PasteBevel(const SelectionSet& targets, const SceneModel& bevel) {
    const std::vector<SceneModel*> extrusions = FindBevelTargets(targets);
    if (extrusions.empty()) return;

    editor_.CaptureUndoState();
    for (SceneModel* extrusion : extrusions) {
        // A new copy for each target keeps two targets from sharing a material. The temporary may
        // go after this call, because the target's slots now own the materials.
        TakeBevelPreset(*extrusion, *CopyBevel(bevel));
        for (const MaterialSlot& slot : extrusion->materialSlots) AddMaterials({&slot.material, 1});
    }
    CommitBevels(targets);
}

// Ends the step that the caller has captured. The models are the same objects with new contents,
// so both the property pane and the selection are forced.
void SlotCommands::CommitBevels(const SelectionSet& targets) {
    editor_.GetPropertyEditor().ShowModel(targets.GetSingleItem(), /*force=*/true);
    TreeCommands(editor_).Select(targets, {.force = true});
    editor_.PushUndoState();
    RefreshViews();
}

MaterialReplacement SlotCommands::ReplaceMaterials(SceneModel& model,
                                                   const std::string& presetPath) {
    const std::optional<ModelPreset> preset = LoadModelPreset(presetPath);
    if (!preset || !preset->root || preset->materials.empty()) {
        return MaterialReplacement::NoMaterials;
    }
    const std::vector<MaterialSlot>& slots = preset->root->materialSlots;
    // Slots are matched by index, so the counts must agree: a preset with 3 slots leaves a model
    // with 5 untouched.
    if (slots.size() != model.materialSlots.size()) return MaterialReplacement::OtherSlotCount;

    AddMaterials(preset->materials);
    for (size_t i = 0; i < slots.size(); ++i) model.materialSlots[i].material = slots[i].material;
    RefreshViews();
    return MaterialReplacement::Done;
}

}  // namespace voxtrel
