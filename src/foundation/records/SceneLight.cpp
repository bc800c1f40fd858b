#include "foundation/records/SceneLight.h"

namespace voxtrel {

Matrix4 SceneLight::ComputeShadowView() const {
    if (kind != LightKind::Parallel && kind != LightKind::Spot) return {};

    // A view looks down its negative z axis, and only a parallel light's direction points backward.
    const Float3 backward = Normalized(kind == LightKind::Spot ? -direction : direction);
    Float3 right = Normalized(Cross(Float3{0, 1, 0}, backward));
    // A light that points straight up or down would otherwise have no frame, and cast no shadow.
    if (right == Float3{} && backward != Float3{}) right = {1, 0, 0};
    const Float3 up = Normalized(Cross(backward, right));

    Matrix4 result = Matrix4().SetRow(0, right).SetRow(1, up).SetRow(2, backward).Transposed();
    result.SetTranslation({-Dot(position, right), -Dot(position, up), -Dot(position, backward)});
    return result;
}

Matrix4 SceneLight::ComputeShadowProjection(float windowWidth, float windowHeight) const {
    constexpr float kDepth = kShadowFarPlane - kShadowNearPlane;
    const auto frustum = [](float halfAngle) {
        return Matrix4().SetPerspective(halfAngle, 1.0f, kShadowNearPlane, kShadowFarPlane);
    };

    switch (kind) {
        case LightKind::Parallel:
            return Matrix4::Scale({2.0f / windowWidth, 2.0f / windowHeight, -2.0f / kDepth})
                .SetTranslation({0, 0, -(kShadowFarPlane + kShadowNearPlane) / kDepth});
        case LightKind::Point: return frustum(kPi / 4);
        case LightKind::Spot: return frustum(coneAngle * kDegreesToRadians * 0.5f);
        default: return {};
    }
}

}  // namespace voxtrel
