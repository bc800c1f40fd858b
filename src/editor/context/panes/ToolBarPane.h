#pragma once

namespace voxtrel {

/// The row of buttons above the panes.
class ToolBarPane {
public:
    virtual void SetUndoRedoEnabled(bool undo, bool redo) = 0;
    /// Asks the store how many packs are new, for the badge of its button.
    virtual void StartPackThread() = 0;

protected:
    ~ToolBarPane() = default;
};

}  // namespace voxtrel
