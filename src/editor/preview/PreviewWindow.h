#pragma once

#include "editor/context/RenderQueue.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/preview/PreviewBars.h"
#include "editor/preview/PreviewGestures.h"
#include "editor/preview/PreviewWarmUp.h"
#include "ui/kx/controls/KXControl.h"
#include "ui/kx/core/KXTimer.h"

namespace voxtrel {

class KXUIPanel;
class PreviewDisplay;

/// The pane that shows the selection. It renders nothing itself: every change ends in a request to
/// the render worker, whose frames it shows as they come.
class PreviewWindow : public KXPanel, public PreviewPane, private ModelRenderCallback {
public:
    PreviewWindow(KXObject* parent, EditorContext& editor);
    ~PreviewWindow() override;

    KXPanel& GetPanel() override { return *this; }
    KXPanel& GetDisplay() override;
    PreviewState& GetPreviewState() override { return state_; }

    void RequestRender(bool draft) override;
    void SetUIModel(UIModel* model, bool render) override;
    void ApplyPreviewState(const PreviewState& state) override;
    void ResetView(bool allViews) override;
    void ResetViewerOptions() override;
    void SetTool(TransformTool tool) override;
    void SetViewPreset(PreviewViewKind view, bool render) override;
    void FrameSelection() override;
    void ToggleWireframe() override;
    void SetMaximized(bool maximized) override;
    void OnWheel(int delta) override;
    bool DropMaterial(SceneMaterial* material) override;
    void ShowPaneMenu() override;
    void ShowItemMenu(const SelectionSet& selection, KXPoint point) override;

    // For the pane's own parts.

    /// Null when nothing is shown.
    UIModel* GetUIModel() const { return model_; }
    Float2 GetDisplaySize() const;
    void SetShading(PolygonMode shading);
    void ToggleMaximized() { SetMaximized(!IsMaximized()); }
    void OnSettingChanged(KXPhase phase);
    /// Has the next frame report what lies at a point of the display.
    void RequestPick(KXPoint point);
    /// No handle stays lit once the pointer has left the display.
    void OnPointerLeft() { gestures_.OnPointerLeft(); }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnSize() override;
    void OnTimer(int id) override;
    void OnGlobalInput(KXInputEvent& event) override;

private:
    enum TimerId { kCaptureWatch = 1, kWaitNotice = 2, kRefine = 1000 };

    void OnRenderFinished(UIModel* model, platform::Bitmap pixels, intptr_t frameNumber) override;
    void OnDisplayMouse(KXMouse code);
    void EndCapture();
    void ShowState();
    /// The selection is being loaded, or the last frame asked for has not come.
    bool IsWaiting() const;
    /// Says so on the picture once nothing has come for a while; a frame that comes clears it.
    void WatchWaiting(bool frameCame);
    /// Once, after the first frame that shows what was asked for.
    void WarmUp();
    KXUIPanel* GetFrame() const;
    bool IsMaximized() const;

    EditorContext& editor_;
    UIModel* model_ = nullptr;
    PreviewState state_;
    PreviewViewKind lastView_ = PreviewViewKind::Perspective;
    PolygonMode lastShading_ = PolygonMode::Normal;
    intptr_t lastRequestedFrame_ = 0;
    intptr_t lastShownFrame_ = 0;
    intptr_t lastAnsweredFrame_ = 0;       ///< With or without pixels.
    const UIModel* shownModel_ = nullptr;  ///< Of the frame on the display; compared, not used.

    PreviewDisplay* display_;
    PreviewBars bars_{*this, editor_};
    PreviewGestures gestures_{*this, editor_};
    KXTimer captureWatch_{this, kCaptureWatch};
    KXTimer refineTimer_{this, kRefine};
    KXTimer waitNotice_{this, kWaitNotice};
    PreviewWarmUp warmUp_;
};

}  // namespace voxtrel
