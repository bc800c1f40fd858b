/*
 * Stands in for the preview as a bare panel that renders nothing. Unlike its commands, its state
 * is real: callers get a reference to one stored PreviewState and may change it in place.
 */
#pragma once

#include "editor/context/EditorContext.h"
#include "editor/context/panes/PreviewPane.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// An empty place in the window.
class EmptyPreviewPane : public KXPanel, public PreviewPane {
public:
    EmptyPreviewPane(KXObject* parent, EditorContext&) : KXPanel(parent, {}, {50, 46}) {}

    void RequestRender(bool) override {}
    void SetUIModel(UIModel*, bool) override {}
    KXPanel& GetDisplay() override { return *this; }
    void ShowPaneMenu() override {}
    void SetMaximized(bool) override {}
    // What a caller writes through this reference stays, so a toggled grid option reads back
    // toggled, whereas ApplyPreviewState leaves the stored state as it was.
    PreviewState& GetPreviewState() override { return value_; }
    void ApplyPreviewState(const PreviewState&) override {}
    void ResetView(bool) override {}
    void ResetViewerOptions() override {}
    void SetTool(TransformTool) override {}
    void SetViewPreset(PreviewViewKind, bool) override {}
    void FrameSelection() override {}
    void ToggleWireframe() override {}
    bool DropMaterial(SceneMaterial*) override { return {}; }
    void ShowItemMenu(const SelectionSet&, KXPoint) override {}
    KXPanel& GetPanel() override { return *this; }
    void OnWheel(int) override {}

private:
    PreviewState value_;
};

}  // namespace voxtrel
