#pragma once

#include "editor/context/SelectionSet.h"
#include "editor/context/panes/DockedPane.h"
#include "foundation/records/PreviewState.h"

namespace voxtrel {

class UIModel;

/// The rendered view of the selection, with its camera and its transform tools.
class PreviewPane : public DockedPane {
public:
    /// After every change that affects the picture. A draft also keeps thumbnails off the worker
    /// for a while.
    virtual void RequestRender(bool draft) = 0;
    /// `model` may be null. The window keeps it alive until it has set another one.
    virtual void SetUIModel(UIModel* model, bool render) = 0;

    /// Hidden until the scene is loaded.
    virtual KXPanel& GetDisplay() = 0;
    virtual void ShowPaneMenu() = 0;
    virtual void SetMaximized(bool maximized) = 0;

    /// Whoever changes it asks for a render.
    virtual PreviewState& GetPreviewState() = 0;
    virtual void ApplyPreviewState(const PreviewState& state) = 0;
    virtual void ResetView(bool allViews) = 0;
    virtual void ResetViewerOptions() = 0;

    // For the shortcuts. Each asks for its own render.
    virtual void SetTool(TransformTool tool) = 0;
    virtual void SetViewPreset(PreviewViewKind view, bool render) = 0;
    virtual void FrameSelection() = 0;
    virtual void ToggleWireframe() = 0;

    /// False when the pointer is not over the picture.
    virtual bool DropMaterial(SceneMaterial* material) = 0;
    /// `point` is in the pane's client coordinates.
    virtual void ShowItemMenu(const SelectionSet& selection, KXPoint point) = 0;

protected:
    ~PreviewPane() = default;
};

}  // namespace voxtrel
