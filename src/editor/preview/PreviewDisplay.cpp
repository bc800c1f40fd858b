#include "editor/preview/PreviewDisplay.h"

#include <utility>

#include "editor/preview/PreviewControls.h"
#include "editor/preview/PreviewWindow.h"

namespace voxtrel {

PreviewDisplay::PreviewDisplay(PreviewWindow* pane) : KXGLPanel(pane) {
    Hide();

    viewBox_ = CreateChild<PreviewComboBox>(this, KXRect(7, 5, 110, 25),
                                            "Perspective|Top|Bottom|Left|Right|Front|Back", &view_);
    viewBox_->SetNotify([this, pane](KXPhase phase) {
        if (phase == KXPhase::End) pane->SetViewPreset(PreviewViewKind(view_), true);
    });

    shadingBox_ = CreateChild<PreviewComboBox>(this, KXRect(125, 5, 90, 25),
                                               "Shaded|Wireframe|Point", &shading_);
    shadingBox_->SetNotify([this, pane](KXPhase phase) {
        if (phase == KXPhase::End) pane->SetShading(PolygonMode(shading_));
    });

    maximizeButton_ = CreateChild<KXButton>(this, KXPoint(0, 6), "preview/maximize", true);
    maximizeButton_->SetClickAction([pane] { pane->ToggleMaximized(); });
    AddAnchor(maximizeButton_, KXEdge::Right, 6);
}

void PreviewDisplay::ShowState(const PreviewSettings& settings, bool maximized) {
    const int view = int(settings.currentView), shading = int(settings.shading);
    if (std::exchange(view_, view) != view) viewBox_->Redraw();
    if (std::exchange(shading_, shading) != shading) shadingBox_->Redraw();
    maximizeButton_->SetActive(maximized);
}

}  // namespace voxtrel
