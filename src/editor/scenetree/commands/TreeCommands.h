#pragma once

#include <span>

#include "editor/context/EditorContext.h"
#include "editor/scenetree/edits/Rearranging.h"
#include "editor/scenetree/edits/Switches.h"

namespace voxtrel {

/// The tree's commands on items. Each is one undo step unless it says otherwise, and refreshes the
/// panes. Made for one call: `TreeCommands(editor).RemoveAllObjects()`.
class TreeCommands {
public:
    explicit TreeCommands(EditorContext& editor) : editor_(editor), scene_(editor.GetScene()) {}

    /// In the editor and in the tree.
    void Select(const SelectionSet& selection, SelectionChange change = {});

    void RemoveAllObjects();
    /// Unless `topLevel` is set, it goes into the folder of the one selected item.
    void NewGroupFolder(bool topLevel);
    /// A drop that is refused makes no undo step.
    void MoveModelRows(std::span<SceneModel* const> items, const RowGeometry& rows, KXPoint point);
    void GroupIntoNewFolder(std::span<SceneModel* const> items, bool takePlacement);

    void SwitchRow(const RowKey& row, EnableClick click);
    void ToggleSelectedEnabled();
    void ToggleExpanded(std::span<const RowKey> rows);
    void ToggleExpandAll();

    // No undo steps.
    void SetExpanded(bool expand, bool underSelectionRoot);
    void CollapseAll();
    void DisableAllChannels();

private:
    void SelectAfterMove(std::span<SceneModel* const> items, SceneModel& lead,
                         const SceneModel* formerRoot);
    /// Ends the undo step, and shows its result.
    void Commit();

    EditorContext& editor_;
    Scene& scene_;
};

}  // namespace voxtrel
