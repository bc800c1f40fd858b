/*
 * Keeps the look and visibility of one tool's handles. Handles are matched to axes by bit masks:
 * the setters compare them with the highlighted axes to choose materials, and
 * UpdateHandleVisibility with the axes that point at the viewer. GetLayout copies the outcome, so
 * it must not run during an update; PreviewOverlays holds its mutex around both.
 */
#include "render/scene/overlays/ToolGizmo.h"

namespace voxtrel {
namespace {

constexpr Color8 kSelectionColor{255, 255, 0};
constexpr Color8 kAnchorModeColor{255, 128, 0};
// Reached within about 2.6 degrees of the line of sight.
constexpr float kFacingCosine = 0.999f;

// Bit n stands for axis n, as the shifts below assume.
enum Axes : unsigned { kX = 1, kY = 2, kZ = 4 };

/// What each mesh moves.
constexpr unsigned kHandleAxes[] = {kX, kY, kZ, kX | kZ, kX | kY, kY | kZ, kX | kY | kZ};
constexpr size_t kFirstPlaneHandle = 3;
constexpr size_t kCentreHandle = 6;

}  // namespace

ToolGizmo::ToolGizmo(ModelData data, Renderer& renderer)
    : HelperModel(std::move(data), renderer),
      selectionMaterial_(MakeUnlitMaterial("SelectionMaterial", kSelectionColor)),
      anchorModeMaterial_(MakeUnlitMaterial("AnchorModeMaterial", kAnchorModeColor)) {}

void ToolGizmo::SetHighlight(const Highlight& axes) {
    if (std::exchange(highlight_, axes) != axes) AssignMaterials();
}

void ToolGizmo::SetAnchorMode(bool on) {
    if (std::exchange(anchorMode_, on) != on) AssignMaterials();
}

void ToolGizmo::AssignMaterials() {
    unsigned active = 0;
    for (int axis = 0; axis < 3; ++axis) active |= unsigned(highlight_[axis] != 0) << axis;

    for (size_t handle = 0; handle < gpuModel.meshes.size(); ++handle) {
        const unsigned axes = kHandleAxes[handle];
        // Highlighting x and z makes `active` 5, which lights handles 0 and 2 and the plane handle
        // 3, but not the centre, whose mask is 7.
        const bool selected = handle < kFirstPlaneHandle ? (active & axes) != 0 : active == axes;
        for (const GpuMeshGroup& group : gpuModel.meshes[handle].groups) {
            const std::shared_ptr<SceneMaterial>& own = materials[group.material];
            // The invisible pick areas keep their own material here, or anchor mode would make
            // them visible.
            const bool anchored = anchorMode_ && handle != kCentreHandle && own->forceOpacity != 0;
            model.materialSlots[group.material].material = selected   ? selectionMaterial_
                                                           : anchored ? anchorModeMaterial_
                                                                      : own;
        }
    }
}

void ToolGizmo::UpdateHandleVisibility(bool facingTest, const Matrix4& view) {
    const Float3 lineOfSight = Normalized(view.Transposed().Row(2));
    unsigned facing = 0;
    for (int axis = 0; facingTest && axis < 3; ++axis) {
        const float cosine = Dot(Normalized(placement.Row(axis)), lineOfSight);
        facing |= unsigned(std::abs(cosine) >= kFacingCosine) << axis;
    }
    for (size_t handle = 0; handle < model.meshEnabled.size(); ++handle) {
        // If x faces the viewer, handles 0, 3 and 4 go, as their masks contain its bit.
        model.meshEnabled[handle] = handle == kCentreHandle || !(kHandleAxes[handle] & facing);
    }
}

GizmoLayout ToolGizmo::GetLayout() const {
    GizmoLayout layout{pivot, placement};
    for (size_t handle = 0; handle < gpuModel.meshes.size(); ++handle) {
        const GpuMesh& mesh = gpuModel.meshes[handle];
        layout.handles.push_back({mesh.boundsMin, mesh.boundsMax, model.IsMeshEnabled(handle)});
    }
    return layout;
}

}  // namespace voxtrel
