/*
 * Keeps undo and redo as two stacks of whole scene copies, with a snapshot of the current state
 * waiting beside them. A push moves the snapshot onto the undo stack; a step moves it onto the
 * opposite stack and hands out the newest entry of the other. Both leave the snapshot empty, so
 * the next capture has to refill it.
 */
#include "editor/editing/UndoStack.h"

#include <utility>

namespace voxtrel {

void UndoStack::Capture(const Scene& scene, const SelectionSet& selection, int editPageMaterial) {
    snapshot_.scene.AssignCopy(scene);
    snapshot_.editPageMaterial = editPageMaterial;
    snapshot_.selection = selection;
    // The copied selection still refers to the live scene's items, and must be moved to their
    // copies.
    if (!MapSelectionToScene(snapshot_.selection, scene.CollectModels(),
                             snapshot_.scene.CollectModels())) {
        snapshot_.selection.Clear();
    }
}

void UndoStack::Push() {
    ++pushCount_;
    redoBeforePush_ = std::exchange(redo_, {});
    oldestBeforePush_.reset();
    undo_.push_back(std::exchange(snapshot_, {}));
    // The 31st step pushes out the oldest, which is kept aside in case this push is withdrawn.
    if (undo_.size() > kMaxSteps) {
        oldestBeforePush_ = std::move(undo_.front());
        undo_.pop_front();
    }
}

std::optional<UndoEntry> UndoStack::Step(bool redo) {
    std::deque<UndoEntry>& source = redo ? redo_ : undo_;
    if (source.empty()) return std::nullopt;
    // The last push can be taken back only as the last step.
    redoBeforePush_.clear();
    oldestBeforePush_.reset();
    (redo ? undo_ : redo_).push_back(std::exchange(snapshot_, {}));
    UndoEntry entry = std::move(source.back());
    source.pop_back();
    return entry;
}

std::optional<UndoEntry> UndoStack::Withdraw() {
    if (undo_.empty()) return std::nullopt;
    UndoEntry entry = std::move(undo_.back());
    undo_.pop_back();
    if (oldestBeforePush_) undo_.push_front(*std::exchange(oldestBeforePush_, std::nullopt));
    redo_ = std::exchange(redoBeforePush_, {});
    return entry;
}

}  // namespace voxtrel
