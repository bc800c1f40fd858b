#pragma once

#include <span>
#include <vector>

#include "editor/scenetree/edits/RowList.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

class SceneSlot;

/// The half transparent picture that follows the pointer while rows are dragged: their icons,
/// arranged as they are in the tree.
class SceneDragWindow final : public KXWindow {
public:
    /// `pressY` is where on the screen the drag was started.
    SceneDragWindow(KXObject* owner, int pressY);

    /// Shows these rows, the top one first, beside the pointer.
    void SetRows(std::span<SceneSlot* const> rows);

private:
    void Arrange(std::span<SceneSlot* const> rows);

    const int pressY_;
    std::vector<RowKey> shown_;
};

}  // namespace voxtrel
