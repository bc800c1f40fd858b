#include "editor/preview/tools/PreviewCamera.h"

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

constexpr float kRadiansPerPixel = 0.01f;
constexpr float kWheelStep = 0.001f, kFineWheelStep = 0.0002f;
constexpr float kZoomPerStep = 0.1f;
constexpr float kWheelNotch = 840;
/// Near enough to fill the view with a model a hundredth of a unit across: a file whose units are
/// ones, imported at its natural size.
constexpr float kMinDistance = 0.001f, kMaxDistance = 1e7f;
constexpr float kMinFieldOfView = 10, kMaxFieldOfView = 50;

/// Below this cosine, rounding decides where a ray meets a plane.
constexpr float kParallelLimit = 1e-6f;

/// A stored view's index comes from the project file.
size_t IndexOf(PreviewViewKind view) {
    return size_t(std::clamp(int(view), 0, PreviewState::kViewCount - 1));
}

void LoadView(PreviewState& state, const PreviewView& view) {
    state.angles = view.angles;
    state.settings.cameraRotation = PreviewRotation(view.angles);
    state.settings.pivot = view.pivot;
    state.settings.distance = view.distance;
}

}  // namespace

Ray GetRay(PreviewSettings& camera, Float2 size, Float2 point) {
    camera.UpdateCamera(size);
    // In view space: at unit depth for a perspective camera, and at any for an orthographic one.
    const Float3 offset((2 * point.x / size.x - 1) / camera.projection[0],
                        (2 * point.y / size.y - 1) / camera.projection[5], 0);
    const Float3 across = camera.inverseRotation.TransformDirection(offset);
    const Float3 forward = -camera.inverseRotation.Row(2);
    if (camera.orthographic) return {camera.eyePosition + across, Normalized(forward)};
    return {camera.eyePosition, Normalized(forward + across)};
}

std::optional<Float3> IntersectDragPlane(const DragPlane& plane, const Ray& ray) {
    const float approach = Dot(ray.direction, plane.normal);
    const float distance = Dot(plane.point - ray.origin, plane.normal) / approach;
    const Float3 hit = ray.origin + ray.direction * distance;
    if (std::abs(approach) < kParallelLimit || !IsFinite(hit)) return std::nullopt;
    return hit;
}

DragPlane GetViewPlane(const PreviewSettings& camera) {
    return {camera.pivot, Normalized(camera.eyePosition - camera.pivot)};
}

void OrbitCamera(PreviewState& state, Int2 motion) {
    state.angles += Float3(float(motion.x), float(-motion.y), 0) * kRadiansPerPixel;
    state.settings.cameraRotation = PreviewRotation(state.angles);
}

void RotateEnvironment(PreviewState& state, Int2 motion) {
    state.settings.environmentRotation.y += float(motion.x) * kRadiansPerPixel;
}

void RotateLightRig(PreviewState& state, Int2 motion) {
    state.lightAngles += Float2(float(motion.x), float(-motion.y)) * kRadiansPerPixel;
    state.settings.lightRotation = PreviewRotation({state.lightAngles.x, state.lightAngles.y, 0});
}

void ResetLightRig(PreviewState& state) {
    state.lightAngles = {};
    state.settings.lightRotation = {};
}

void SetCameraDistance(PreviewSettings& camera, float distance) {
    // Framing goes as near as the selection needs, which may be nearer than zooming goes. From
    // there a zoom in stays where it is rather than jump back out to the limit.
    const float limited = std::clamp(distance, kMinDistance, kMaxDistance);
    if (distance < camera.distance) {
        camera.distance = std::min(camera.distance, limited);
    } else if (distance > camera.distance) {
        camera.distance = std::max(camera.distance, limited);
    }
}

void ZoomCamera(PreviewSettings& camera, int wheel, WheelModifiers modifiers) {
    const float stepPerUnit = modifiers.fine ? kFineWheelStep : kWheelStep;
    if (modifiers.fieldOfView) {
        camera.fieldOfView = std::clamp(camera.fieldOfView - float(wheel) * stepPerUnit,
                                        kMinFieldOfView, kMaxFieldOfView);
        return;
    }
    if (wheel == 0) return;
    // Each notch moves by the same share of the distance, however many notches one event brings.
    const float notches = float(wheel) / kWheelNotch;
    const float share = kWheelNotch * stepPerUnit * kZoomPerStep;
    const float perNotch = notches > 0 ? 1 - share : 1 + share;
    SetCameraDistance(camera, camera.distance * std::pow(perNotch, std::abs(notches)));
}

void SwitchView(PreviewState& state, PreviewViewKind from, PreviewViewKind to) {
    PreviewSettings& settings = state.settings;
    state.views[IndexOf(from)] = {state.angles, settings.pivot, settings.distance};
    settings.currentView = to;
    settings.orthographic = to != PreviewViewKind::Perspective;
    if (to == from) {
        ResetCamera(state, false);
    } else {
        LoadView(state, state.views[IndexOf(to)]);
    }
}

void ResetCamera(PreviewState& state, bool allViews) {
    const PreviewState defaults;
    ResetLightRig(state);
    state.settings.environmentRotation = {};
    if (allViews) {
        state.views = defaults.views;
        state.settings.currentView = PreviewViewKind::Perspective;
        state.settings.orthographic = false;
    }
    LoadView(state, defaults.views[IndexOf(state.settings.currentView)]);
}

}  // namespace voxtrel
