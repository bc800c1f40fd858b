#pragma once

#include <memory>

#include "editor/context/EditorContext.h"

namespace voxtrel {

/// What the material browser's menus do to the scene. Each change is one undo step, and refreshes
/// the panes. Where a material may be a preset, a copy of it joins the scene in the same step.
class MaterialCommands {
public:
    explicit MaterialCommands(EditorContext& editor) : editor_(editor), scene_(editor.GetScene()) {}

    void NewMaterial();
    void AddToScene(const SceneMaterial& preset);
    void Duplicate(const SceneMaterial& material);
    void Reset(SceneMaterial& material);
    void Rename(SceneMaterial& material);

    /// With nothing selected, a preset still joins the scene.
    void ApplyToSelection(SceneMaterial& material);
    void ApplyToAll(SceneMaterial& material);

    void ShowInPropertyEditor(SceneMaterial& material);
    /// Asks for a draft, if what the preview shows wears the material.
    void RefreshPreviewOf(const SceneMaterial& material);

private:
    bool IsInScene(const SceneMaterial& material) const;
    std::shared_ptr<SceneMaterial> AppendCopy(const SceneMaterial& material);

    EditorContext& editor_;
    Scene& scene_;
};

}  // namespace voxtrel
