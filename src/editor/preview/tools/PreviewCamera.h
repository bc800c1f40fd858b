#pragma once

/// What the preview's gestures do to its camera and its lighting. Points and motions are in pixels
/// of the display, from its top left.

#include <optional>

#include "editor/worker/SelectionGeometry.h"
#include "foundation/records/PreviewState.h"

namespace voxtrel {

struct Ray {
    Float3 origin;
    Float3 direction;  ///< Of unit length.
};

struct DragPlane {
    Float3 point;
    Float3 normal;
};

/// Also brings the camera's matrices and eye position up to date.
Ray GetRay(PreviewSettings& camera, Float2 size, Float2 point);

/// Nothing for a ray that runs along the plane.
std::optional<Float3> IntersectDragPlane(const DragPlane& plane, const Ray& ray);

/// The plane through the pivot that faces the eye.
DragPlane GetViewPlane(const PreviewSettings& camera);

void OrbitCamera(PreviewState& state, Int2 motion);
void RotateEnvironment(PreviewState& state, Int2 motion);
void RotateLightRig(PreviewState& state, Int2 motion);
void ResetLightRig(PreviewState& state);

/// Within the limits of zooming.
void SetCameraDistance(PreviewSettings& camera, float distance);

struct WheelModifiers {
    bool fine = false;
    bool fieldOfView = false;  ///< Changes the lens, and leaves the camera where it is.
};
/// `wheel` is 840 for a notch forward.
void ZoomCamera(PreviewSettings& camera, int wheel, WheelModifiers modifiers = {});

/// Stores the camera as the view `from`, and takes that of `to`. Choosing a view again resets it.
void SwitchView(PreviewState& state, PreviewViewKind from, PreviewViewKind to);

/// Also turns the lights and the environment back.
void ResetCamera(PreviewState& state, bool allViews);

}  // namespace voxtrel
