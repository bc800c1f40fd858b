/*
 * Stands in for the scene tree as a bare panel without rows. Selection, drops and edits that are
 * passed to it leave the scene alone, and its getters return value-initialised results rather than
 * what was last set.
 */
#pragma once

#include "editor/context/EditorContext.h"
#include "editor/context/panes/SceneTreePane.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// An empty place in the window.
class EmptySceneTreePane : public KXPanel, public SceneTreePane {
public:
    EmptySceneTreePane(KXObject* parent, EditorContext&) : KXPanel(parent, {}, {50, 46}) {}

    void SetSelection(const SelectionSet&) override {}
    void RebuildRows(bool) override {}
    void ScrollSelectionIntoView() override {}
    void ClearSelectedRows() override {}
    SceneViewMode GetViewMode() const override { return {}; }
    void SetViewMode(SceneViewMode) override {}
    // Gives false, even after SetAddToGroup(true).
    bool GetAddToGroup() const override { return {}; }
    void SetAddToGroup(bool) override {}
    int GetListOffset() const override { return {}; }
    void SetListOffset(int) override {}
    // The delete shortcut reaches this method and removes nothing, since the work belongs to the
    // pane and not to the shortcut code. The move, enable and expand shortcuts end in the same way
    // below.
    void RemoveSelected() override {}
    void MoveSelection(bool, bool) override {}
    void ToggleSelectedEnabled() override {}
    void ToggleExpandSelected() override {}
    void ToggleExpandAll() override {}
    void TrackLibraryDrag(LibraryDrag) override {}
    void DropMaterial(SceneMaterial*) override {}
    void DropModelFile(const std::string&, const std::string&) override {}
    void DropBevelPreset(const std::string&) override {}
    void AssignMaterial(const SelectionSet&, int, SceneMaterial*, bool) override {}
    void ApplyBevelPresetFile(const SelectionSet&, const std::string&) override {}
    KXPanel& GetPanel() override { return *this; }
    void OnWheel(int) override {}
};

}  // namespace voxtrel
