#pragma once

/// Which handle of a gizmo lies under the pointer.

#include <array>
#include <optional>

#include "editor/preview/tools/PreviewCamera.h"
#include "render/scene/overlays/GizmoLayout.h"

namespace voxtrel {

/// 1 for each of x, y and z that a handle acts on.
using AxisMask = std::array<int32_t, 3>;

/// How far along the ray it enters the box: negative when it starts inside.
std::optional<float> IntersectRayBox(const Ray& ray, const Bounds& box);

struct RingHit {
    float distance;
    float sphereDistance;  ///< To the sphere that the ring lies on.
};
/// The ring is the largest that fits `box`, and is hit within `tolerance` of it.
std::optional<RingHit> IntersectRayRing(const Ray& ray, const Bounds& box, float tolerance);

struct HandleHit {
    AxisMask axes;
    Float3 point;  ///< In the gizmo's own space.
};
/// The nearest visible handle that a world-space ray meets.
std::optional<HandleHit> PickGizmoHandle(const GizmoLayout& gizmo, TransformTool tool,
                                         const Ray& ray);

}  // namespace voxtrel
