#include "editor/editing/UndoStack.h"

#include <utility>

namespace voxtrel {

void UndoStack::Capture(const Scene& scene, const SelectionSet& selection, int editPageMaterial) {
    snapshot_.scene.AssignCopy(scene);
    snapshot_.editPageMaterial = editPageMaterial;
    snapshot_.selection = selection;
    if (!MapSelectionToScene(snapshot_.selection, scene.CollectModels(),
                             snapshot_.scene.CollectModels())) {
        snapshot_.selection.Clear();
    }
}

void UndoStack::Push() {
    ++pushCount_;
    redo_.clear();
    undo_.push_back(std::exchange(snapshot_, {}));
    if (undo_.size() > kMaxSteps) undo_.pop_front();
}

std::optional<UndoEntry> UndoStack::Step(bool redo) {
    std::deque<UndoEntry>& source = redo ? redo_ : undo_;
    if (source.empty()) return std::nullopt;
    (redo ? undo_ : redo_).push_back(std::exchange(snapshot_, {}));
    UndoEntry entry = std::move(source.back());
    source.pop_back();
    return entry;
}

std::optional<UndoEntry> UndoStack::Withdraw() {
    if (undo_.empty()) return std::nullopt;
    UndoEntry entry = std::move(undo_.back());
    undo_.pop_back();
    return entry;
}

}  // namespace voxtrel
