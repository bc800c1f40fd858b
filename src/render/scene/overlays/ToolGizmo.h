#pragma once

#include <array>
#include <optional>

#include "render/scene/overlays/GizmoLayout.h"
#include "render/scene/overlays/HelperModel.h"

namespace voxtrel {

/// The handles of the move, rotate or scale tool. OverlayGeometry.h says how their meshes and
/// materials are numbered.
class ToolGizmo : public HelperModel {
public:
    /// The axes x, y and z; 0 for one that is not active.
    using Highlight = std::array<int32_t, 3>;

    /// The plane on which a drag is measured.
    struct DragPlane {
        Float3 centre;
        Float3 normal;
    };

    ToolGizmo(ModelData data, Renderer& renderer);

    /// Lights up the handle that stands for exactly these axes, and their own handles.
    void SetHighlight(const Highlight& axes);
    void SetAnchorMode(bool on);

    /// With `facingTest`, hides the handles of an axis that points at the viewer, which could not
    /// be dragged. Shows all others.
    void UpdateHandleVisibility(bool facingTest, const Matrix4& view);

    GizmoLayout GetLayout() const;

    Matrix4 pivot;
    Matrix4 placement;
    std::optional<DragPlane> dragPlane;  ///< Drawn with the gizmo.

private:
    void AssignMaterials();

    std::shared_ptr<SceneMaterial> selectionMaterial_;
    std::shared_ptr<SceneMaterial> anchorModeMaterial_;
    Highlight highlight_{};
    bool anchorMode_ = false;
};

}  // namespace voxtrel
