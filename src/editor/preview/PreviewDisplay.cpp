/*
 * Lays the view, shading and maximise controls over the rendered picture, along with a line of
 * text for waits. User choices go to the pane, and the pane's state returns through ShowState,
 * which updates the two integers that the drop-downs are bound to. The panel starts hidden and
 * does not show itself.
 */
#include "editor/preview/PreviewDisplay.h"

#include <utility>

#include "editor/preview/PreviewControls.h"
#include "editor/preview/PreviewWindow.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

// Over the picture's top edge: the view and the shading at the left, maximising at the right.
constexpr KXRect kViewBox(7, 5, 110, 25);
constexpr KXRect kShadingBox(125, 5, 90, 25);
constexpr int kMaximizeMargin = 6;
/// The line that tells of a wait, at the bottom right, clear of the information at the left.
constexpr KXPoint kWaitingMargin(10, 8);
constexpr int kWaitingHeight = 16;
constexpr float kWaitingFontSize = 11;
constexpr KXColor kWaitingColor{230, 230, 230};

}  // namespace

PreviewDisplay::PreviewDisplay(PreviewWindow* pane) : KXGLPanel(pane), pane_(*pane) {
    Hide();

    // The chosen index is cast straight to PreviewViewKind, so the entries must keep the order of
    // that enum. The same holds for the shading list and PolygonMode.
    viewBox_ = CreateChild<PreviewComboBox>(this, kViewBox,
                                            "Perspective|Top|Bottom|Left|Right|Front|Back", &view_);
    viewBox_->SetNotify([this, pane](KXPhase phase) {
        // Acts only when the choice is final, so the earlier phases do not move the camera.
        if (phase == KXPhase::End) pane->SetViewPreset(PreviewViewKind(view_), true);
    });

    shadingBox_ =
        CreateChild<PreviewComboBox>(this, kShadingBox, "Shaded|Wireframe|Point", &shading_);
    shadingBox_->SetNotify([this, pane](KXPhase phase) {
        if (phase == KXPhase::End) pane->SetShading(PolygonMode(shading_));
    });

    maximizeButton_ =
        CreateChild<KXButton>(this, KXPoint(0, kMaximizeMargin), "preview/maximize", true);
    maximizeButton_->SetClickAction([pane] { pane->ToggleMaximized(); });
    AddAnchor(maximizeButton_, KXEdge::Right, kMaximizeMargin);
}

void PreviewDisplay::ShowState(const PreviewSettings& settings, bool maximized) {
    const int view = int(settings.currentView), shading = int(settings.shading);
    // Stores the new value and compares it with the old one, so that an unchanged box is not
    // redrawn. Writing view_ directly also bypasses the notify handler, so the pane is not called
    // back.
    if (std::exchange(view_, view) != view) viewBox_->Redraw();
    if (std::exchange(shading_, shading) != shading) shadingBox_->Redraw();
    maximizeButton_->SetActive(maximized);
}

void PreviewDisplay::ShowWaiting(std::string text) {
    // The exchange returns the old text, which is compared with the one just stored; repeating the
    // same message costs no redraw.
    if (std::exchange(waiting_, std::move(text)) != waiting_) Redraw();
}

void PreviewDisplay::PaintOverFrame(KXPaintContext& context) {
    if (waiting_.empty()) return;
    const KXPoint size = GetSize();
    // The line spans the width less the right margin, and the text is aligned to its right end. In
    // a panel 600 high it starts at y 576.
    const KXRect line(0, size.y - kWaitingMargin.y - kWaitingHeight, size.x - kWaitingMargin.x,
                      kWaitingHeight);
    context.SetFont("Tahoma", kWaitingFontSize, KXPaintContext::kBold);
    // A black copy one pixel down and to the right goes first, so the light text on top stays
    // readable over a bright picture.
    context.SetTextColor(kBlack);
    context.DrawText(waiting_, line.Moved(1, 1), KXPaintContext::kRight);
    context.SetTextColor(kWaitingColor);
    context.DrawText(waiting_, line, KXPaintContext::kRight);
}

// The click callback does not hear it.
void PreviewDisplay::OnMouse(KXMouse code) {
    if (code == KXMouse::Leave) pane_.OnPointerLeft();
}

}  // namespace voxtrel
