#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "editor/context/SelectionSet.h"
#include "foundation/scene/Scene.h"

namespace voxtrel {

/// The editor at one moment. Its records belong to it alone.
struct UndoEntry {
    Scene scene;
    SelectionSet selection;     ///< Of this scene's items.
    int editPageMaterial = -1;  ///< The scene material that the property editor showed.
};

/// Undo by whole copies of the scene. A snapshot is taken before an edit, and pushed after it.
class UndoStack {
public:
    static constexpr size_t kMaxSteps = 30;

    /// A selection that does not lie in the scene is recorded as empty.
    void Capture(const Scene& scene, const SelectionSet& selection, int editPageMaterial);

    /// Makes the snapshot an undo step, and forgets what could be redone. A capture must follow.
    void Push();

    /// Files the snapshot as the way back, and gives the state to go to. A capture must follow,
    /// unless there is no such state.
    std::optional<UndoEntry> Step(bool redo);

    /// Takes back the last step, as though its edit had never been made, and gives the state
    /// before it: what could be redone before the push can be again, and a step that it let go of
    /// is back. Only right after the push. A capture must follow, unless there is no step.
    std::optional<UndoEntry> Withdraw();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    /// Counts every push, so that an edit can tell whether another has followed it.
    uint64_t GetPushCount() const { return pushCount_; }

private:
    uint64_t pushCount_ = 0;
    UndoEntry snapshot_;
    std::deque<UndoEntry> undo_;
    std::deque<UndoEntry> redo_;
    /// What the last push let go of, for its withdrawal: the steps that could be redone, and the
    /// oldest step when there were too many.
    std::deque<UndoEntry> redoBeforePush_;
    std::optional<UndoEntry> oldestBeforePush_;
};

}  // namespace voxtrel
