#pragma once

#include "editor/context/EditorContext.h"

namespace voxtrel {

/// The window's edits of the scene. Each is one undo step, and refreshes the panes.
class SceneCommands {
public:
    explicit SceneCommands(EditorContext& editor) : editor_(editor), scene_(editor.GetScene()) {}

    /// The new item; null when its file cannot be imported, which the artist is told.
    std::shared_ptr<SceneModel> AddModel(const NewModel& request);
    void RemoveItems(const SelectionSet& selection);
    void RemoveMaterial(const SceneMaterial* material);
    void RemoveUnusedMaterials();
    /// Asks first.
    void ResetAll();

private:
    /// Says why, and returns false, when the request names a file that cannot be imported.
    bool CheckImportable(const NewModel& request) const;
    void RemoveMaterials(const std::vector<std::shared_ptr<SceneMaterial>>& materials);
    /// Has the property editor let go of all that lies in or below the item.
    void StopEditing(SceneModel& item, SceneModel* successor);

    EditorContext& editor_;
    Scene& scene_;
};

}  // namespace voxtrel
