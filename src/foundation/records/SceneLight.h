#pragma once

#include <cstdint>

#include "foundation/math/Matrix4.h"

namespace voxtrel {

enum class LightKind : int32_t { Ambient = 0, Parallel = 1, Point = 2, Spot = 3 };

/// The depth range of every light's shadow projection.
inline constexpr float kShadowNearPlane = 50.0f;
inline constexpr float kShadowFarPlane = 10000.0f;

/// One light of a render request or of a light preset, in world space.
struct SceneLight {
    LightKind kind = LightKind::Ambient;
    Float3 color;  ///< Red, green and blue, already multiplied by the intensity.
    Float3 position;
    /// A unit vector: away from a spot light, but toward a parallel light.
    Float3 direction;
    float falloffWeight = 1.0f;  ///< Scales the request's light falloff; 0 in the presets.
    bool castsShadows = false;
    float coneAngle = 0.0f;    ///< Degrees, edge to edge.
    float coneFeather = 0.0f;  ///< A fraction of the cone.
    float shadowDiffusion = 0.0f;
    float shadowDarkness = 1.0f;
    Matrix4 view;
    Matrix4 projection;

    /// Looks the way the light shines, from `position`; the identity for point and ambient lights.
    Matrix4 ComputeShadowView() const;

    /// A parallel light covers a window of the given size, a spot its cone, and a point light one
    /// face of a cube.
    Matrix4 ComputeShadowProjection(float windowWidth = 1920.0f,
                                    float windowHeight = 1080.0f) const;
};

static_assert(sizeof(SceneLight) == 192, "A new field must be sent to the render server too");

}  // namespace voxtrel
