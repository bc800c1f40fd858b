#pragma once

#include <string>

#include "editor/context/SelectionSet.h"
#include "editor/context/panes/DockedPane.h"

namespace voxtrel {

/// What the tree lists under a model.
enum class SceneViewMode : int32_t { Materials, Meshes };

/// What is being dragged out of a library browser.
enum class LibraryDrag { Material, BevelPreset, ModelFile };

/// The scene as rows of models, meshes and materials.
class SceneTreePane : public DockedPane {
public:
    /// What the next `RebuildRows` highlights. The editor's selection is another matter.
    virtual void SetSelection(const SelectionSet& selection) = 0;
    virtual void RebuildRows(bool recreateAll = false) = 0;
    virtual void ScrollSelectionIntoView() = 0;
    /// Takes the highlight off every row.
    virtual void ClearSelectedRows() = 0;

    virtual SceneViewMode GetViewMode() const = 0;
    virtual void SetViewMode(SceneViewMode mode) = 0;
    /// Whether new models go into a group folder.
    virtual bool GetAddToGroup() const = 0;
    virtual void SetAddToGroup(bool add) = 0;
    /// 0 or less.
    virtual int GetListOffset() const = 0;
    virtual void SetListOffset(int offset) = 0;

    // For the shortcuts.
    virtual void RemoveSelected() = 0;
    virtual void MoveSelection(bool up, bool modelRowsOnly) = 0;
    virtual void ToggleSelectedEnabled() = 0;
    virtual void ToggleExpandSelected() = 0;
    virtual void ToggleExpandAll() = 0;

    // Drags from the browsers, to the tree or to the preview.
    virtual void TrackLibraryDrag(LibraryDrag kind) = 0;
    virtual void DropMaterial(SceneMaterial* material) = 0;
    /// `packPath` is empty for a plain file.
    virtual void DropModelFile(const std::string& path, const std::string& packPath) = 0;
    virtual void DropBevelPreset(const std::string& path) = 0;

    // Each is one undo step.
    virtual void AssignMaterial(const SelectionSet& targets, int slot, SceneMaterial* material,
                                bool allSlots) = 0;
    virtual void ApplyBevelPresetFile(const SelectionSet& targets, const std::string& path) = 0;

protected:
    ~SceneTreePane() = default;
};

}  // namespace voxtrel
