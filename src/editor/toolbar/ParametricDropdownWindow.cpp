/*
 * Shows a row of shape buttons in a small drop-down window and adds the chosen shape to the scene.
 * The constructor makes one button for each kind, and each button's callback hides the window and
 * passes its kind to the editor.
 */
#include "editor/toolbar/ParametricDropdownWindow.h"

#include "editor/context/EditorContext.h"
#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

// The value of the last kind serves as the count, because kinds are taken from 1 up. Value 0 gets
// no button.
constexpr int kShapeCount = int(ParametricKind::Capsule);
constexpr int kCellSize = 46;
constexpr int kCellPitch = 50;
constexpr int kMargin = 6;
// Room for eight cells: 6 + 7 * 50 + 46 + 6 = 408. A change in the number of kinds needs a new
// width.
constexpr int kWidth = 408;
constexpr int kHeight = 58;

constexpr KXColor kBackground{22, 23, 24};
constexpr KXColor kTopEdge{88, 88, 88};
constexpr KXColor kSideEdge{57, 57, 57};
constexpr KXColor kBottomEdge{50, 50, 50};

}  // namespace

ParametricButton::ParametricButton(KXObject* parent, KXPoint position, ParametricKind kind)
    : KXPanel(parent, position, {kCellSize, kCellSize}), kind_(kind) {}

void ParametricButton::OnPaint(KXPaintContext& context) {
    const KXRect area = GetClientRect();
    // The artwork has a column for each kind and a second row for the hovered state. Kind 3 under
    // the pointer is cut from (92, 46).
    context.DrawImage(GetArtwork("toolbar/shapes"), area,
                      area.Moved(kCellSize * (int(kind_) - 1), hovered_ ? kCellSize : 0));
}

void ParametricButton::OnMouse(KXMouse code) {
    TrackHover(*this, code, hovered_);
}

ParametricDropdownWindow::ParametricDropdownWindow(KXObject* owner, EditorContext& editor,
                                                   KXPoint screenPosition)
    : KXDropdownWindow(owner, screenPosition, {kWidth, kHeight}) {
    for (int i = 0; i < kShapeCount; ++i) {
        const auto kind = ParametricKind(i + 1);
        CreateChild<ParametricButton>(this, KXPoint(kMargin + kCellPitch * i, kMargin), kind)
            ->SetClickCallback([this, &editor, kind](KXMouse code) {
                if (code != KXMouse::LeftDown) return;
                Hide();
                editor.AddParametricModel(kind);
            });
    }
}

void ParametricDropdownWindow::OnPaint(KXPaintContext& context) {
    context.FillRect(GetClientRect(), kBackground);
    context.DrawFrame(GetClientRect(), kBlack);
    // The top and bottom lines are drawn after this frame, because they recolour two of its sides.
    context.DrawFrame({1, 1, kWidth - 2, kHeight - 2}, kSideEdge);
    context.DrawLine({1, 1}, {kWidth - 2, 1}, kTopEdge);
    context.DrawLine({1, kHeight - 2}, {kWidth - 2, kHeight - 2}, kBottomEdge);
}

}  // namespace voxtrel
