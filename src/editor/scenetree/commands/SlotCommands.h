#pragma once

#include <memory>
#include <span>
#include <string>

#include "editor/context/EditorContext.h"
#include "editor/scenetree/edits/RowList.h"

namespace voxtrel {

enum class MaterialReplacement { Done, NoMaterials, OtherSlotCount };

/// The tree's commands on materials and bevels. Each is one undo step unless it says otherwise, and
/// refreshes the panes. Made for one call, like `TreeCommands`.
class SlotCommands {
public:
    explicit SlotCommands(EditorContext& editor) : editor_(editor), scene_(editor.GetScene()) {}

    /// Returns what the targets now hold: the material, or the scene's new copy of it.
    std::shared_ptr<SceneMaterial> AssignMaterial(const SelectionSet& targets,
                                                  SceneMaterial& material, bool allSlots);

    // For a material row. They do nothing when it lacks the slot or the material.
    void SetMaterial(const RowKey& row, std::shared_ptr<SceneMaterial> material);
    void ResetMaterial(const RowKey& row);
    void DuplicateAndReplace(const RowKey& row);
    /// No undo step.
    void SetShaderType(const RowKey& row, ShaderType type);

    /// A file that is no preset is ignored. All targets share its materials.
    void ApplyBevelPresetFile(const SelectionSet& targets, const std::string& path);
    /// Each target gets copies of the materials.
    void PasteBevel(const SelectionSet& targets, const SceneModel& bevel);

    /// Fills the model's slots from those of a model preset. No undo step.
    MaterialReplacement ReplaceMaterials(SceneModel& model, const std::string& presetPath);

private:
    void AddMaterials(std::span<const std::shared_ptr<SceneMaterial>> materials);
    void CommitBevels(const SelectionSet& targets);
    void ShowAgainIfEdited(SceneMaterial& material);
    void RefreshViews();

    EditorContext& editor_;
    Scene& scene_;
};

}  // namespace voxtrel
