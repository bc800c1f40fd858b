#pragma once

#include <memory>
#include <optional>

#include "editor/preview/tools/ToolDrag.h"
#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

class EditorContext;
class PreviewWindow;

/// Turns the mouse and the space bar on the preview's display into camera moves, picks and tool
/// drags. A member of the pane.
class PreviewGestures {
public:
    PreviewGestures(PreviewWindow& pane, EditorContext& editor);

    void OnMouseDown(KXMouse code);
    void OnMouseMove();
    void OnMouseUp(KXMouse code);
    void OnPointerLeft();
    /// The space bar turns a left drag into a pan for as long as it is held.
    void OnSpaceBar(bool down);
    /// Ends whatever is in progress, as when the capture was lost.
    void Cancel();

private:
    bool IsToolActive() const;
    DragTargets GetTargets() const;
    Ray GetCursorRay() const;
    void UpdateHover();

    void BeginLeftDrag();
    void BeginPan();
    void BeginToolDrag();
    void DragTool(Int2 motion);
    /// False from the request for an Alt-drag's copies until they have become the selection.
    bool PrepareDuplicates(const DragTargets& targets);
    void DragCamera(Int2 motion);
    void EndToolDrag();

    PreviewWindow& pane_;
    EditorContext& editor_;
    PreviewState& state_;
    KXPoint cursor_;  ///< On the display.

    bool dragging_ = false;
    bool rightDragging_ = false;
    bool spacePan_ = false;
    /// Its point is the one that was grabbed, and stays under the pointer.
    std::optional<DragPlane> pan_;

    std::optional<ToolDrag> toolDrag_;
    std::optional<Float3> dragPoint_;  ///< Where the pointer last met the tool's plane.
    bool undoStarted_ = false;
    bool duplicated_ = false;
    std::shared_ptr<UIModel> originals_;  ///< Set while their copies are being loaded.
};

}  // namespace voxtrel
