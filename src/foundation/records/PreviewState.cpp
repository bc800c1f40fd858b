#include "foundation/records/PreviewState.h"

#include <algorithm>

namespace voxtrel {
namespace {

using KXMath::kHalfPi;

constexpr std::array<PreviewView, PreviewState::kViewCount> kDefaultViews = {{
    {.angles = {0, -0.025f, 0}, .pivot = {0, -0.3f, 0}},  // Perspective
    {.angles = {0, -kHalfPi, 0}},                         // Top
    {.angles = {0, kHalfPi, 0}},                          // Bottom
    {.angles = {kHalfPi, 0, 0}},                          // Left
    {.angles = {-kHalfPi, 0, 0}},                         // Right
    {.angles = {0, 0, 0}},                                // Front
    {.angles = {kPi, 0, 0}},                              // Back
}};

/// Of the distance to the pivot, where the near plane lies when that is closer than its own.
constexpr float kNearPlanePerDistance = 0.1f;

}  // namespace

Quaternion PreviewRotation(const Float3& angles) {
    const auto [yaw, pitch, roll] = angles;
    return Quaternion::FromEuler({pitch, yaw, roll});
}

PreviewState::PreviewState() : angles(kDefaultViews[0].angles), views(kDefaultViews) {
    settings.cameraRotation = PreviewRotation(angles);
    settings.pivot = views[0].pivot;
}

void PreviewSettings::UpdateCamera(Float2 size) {
    const Matrix4 backAway = Matrix4::Scale({1, 1, -1}).SetTranslation({0, 0, -distance});
    view = Matrix4::Translation(-pivot) * cameraRotation.ToMatrix() * backAway;
    inverseRotation = Matrix4(view).SetTranslation({}).Inverse();
    eyePosition = inverseRotation.TransformPoint(-view.GetTranslation());

    if (orthographic) {
        // The view spans `distance` across the image's longer side. Its depth is centred on the
        // pivot: the eye comes as close as the zoom, and would otherwise cut into what it looks at.
        const Float2 span = size / std::max(size.x, size.y) * distance;
        projection = Matrix4::Scale({2 / span.x, 2 / span.y, -2 / farPlane})
                         .SetTranslation({0, 0, -2 * distance / farPlane});
    } else {
        // A camera that has come close to a small model keeps the model in front of the near plane.
        const float nearest = std::min(nearPlane, distance * kNearPlanePerDistance);
        projection.SetPerspective(fieldOfView * kDegreesToRadians, size.y / size.x, nearest,
                                  farPlane);
    }
}

}  // namespace voxtrel
