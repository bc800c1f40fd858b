#pragma once

#include "ui/kx/core/KXTimer.h"

namespace voxtrel {

class EditorContext;
class KXButton;
class KXWindow;
class RowColumn;
class SceneDragWindow;
class SceneSlot;
struct InsertionLine;

/// Of the frame around a row that would take a drop, and of the line between two.
inline constexpr KXColor kDropColor{102, 152, 200};

/// The drag of the highlighted model rows, or of one material row, from the press to the drop. The
/// pressed row holds the mouse and passes its events on.
class RowDrag {
public:
    /// The pane calls `Tick` from its `OnTimer`. A drop on `folderButton` groups the rows.
    RowDrag(KXObject& pane, EditorContext& editor, RowColumn& rows, KXButton& folderButton);

    /// At the press. Captures the mouse.
    void Arm(SceneSlot& row);
    /// Whether the row was pressed, and the pointer has gone far enough since.
    bool IsUnderWay(const SceneSlot& row) const;
    /// Ends the row's drag, if it has one, with no drop.
    void Cancel(const SceneSlot& row);

    void TrackModelRowDrag();
    /// False when it was a click.
    bool EndModelRowDrag(const SceneSlot& row);
    void Tick();

    void TrackMaterialRowDrag();
    void EndMaterialRowDrag(const SceneSlot& row);

private:
    void ShowPicture();
    void ScrollNearEdges();
    void ShowLine(const InsertionLine& line);
    void HideLine();
    void SetTarget(SceneSlot* row);

    KXObject& pane_;
    EditorContext& editor_;
    RowColumn& rows_;
    KXButton& folderButton_;
    KXTimer timer_;

    SceneSlot* pressedRow_ = nullptr;  ///< It cancels before it goes.
    KXPoint pressPoint_;               ///< On the screen.
    KXRef<SceneSlot> target_;
    KXRef<SceneDragWindow> picture_;  ///< There from the first move that counts.
    KXRef<KXWindow> line_;
};

}  // namespace voxtrel
