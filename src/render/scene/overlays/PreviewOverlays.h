#pragma once

#include <mutex>
#include <optional>

#include "render/scene/overlays/ToolGizmo.h"
#include "render/scene/passes/SampleContext.h"

namespace voxtrel {

/// What the image pass draws beside the scene's models: the environment behind them and, for Scene
/// Setup, the grid, the selection boxes, the reflection markers and the gizmos. It is created, used
/// and destroyed with the context current.
class PreviewOverlays {
public:
    /// The environment is drawn on the inside of `sphere`, which must outlive the overlays.
    PreviewOverlays(Renderer& renderer, const MaterialBinder& binder, GpuModel& sphere);

    /// Fills in whatever the solid surfaces have left uncovered.
    void DrawEnvironmentBackground(const SampleContext& sample);
    void DrawGuideGrid(const SampleContext& sample);

    /// Markers and boxes, then the gizmo, for which it clears the depth.
    void DrawOverlayLayer(const SampleContext& sample);

    /// Those whose textures a sample keeps or releases.
    std::vector<GpuModel*> GetGpuModels();

    /// Any thread may call these two.
    std::optional<GizmoLayout> GetGizmo(TransformTool tool) const;
    std::optional<GizmoLayout> GetActiveGizmo() const;

private:
    void DrawGuideAxes(const SampleContext& sample, const Matrix4& grid, int tileCount);
    void DrawPreviewMarker(const SampleContext& sample, const PreviewMarker& marker);
    void DrawBoundingBox(const SampleContext& sample, const PreviewBox& box);
    void DrawActiveGizmo(const SampleContext& sample);
    void DrawGizmoPlane(const SampleContext& sample, const ToolGizmo::DragPlane& plane);
    void DrawPivotCross(const SampleContext& sample);

    void Draw(const SampleContext& sample, const DrawItem& item) const;
    void Draw(const SampleContext& sample, HelperModel& helper, const Matrix4& transform) const;

    const MaterialBinder& binder_;
    GpuModel& sphere_;
    SceneModel background_{SourceType::DefaultModel};

    HelperModel guideAxes_;
    HelperModel guideGrid_;
    HelperModel boundingBoxModel_;
    HelperModel guideCross_;
    HelperModel gizmoPlaneModel_;
    HelperModel mirrorMarker_;
    HelperModel sphericalMarker_;

    mutable std::mutex gizmoMutex_;    ///< Guards where the gizmos stand, and which is active.
    std::array<ToolGizmo, 3> gizmos_;  ///< Move, rotate, scale.
    TransformTool activeTool_ = TransformTool::None;
};

}  // namespace voxtrel
