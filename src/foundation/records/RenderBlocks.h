#pragma once

// The blocks of settings inside a RenderRequest. The renderers copy them whole, so each
// is a plain record. All start as zero.

#include <cstdint>

#include "foundation/math/Matrix4.h"

namespace voxtrel {

struct CameraBlock {
    Matrix4 view;
    Matrix4 projection;
    Float3 eyePosition;
    float orthographicZoom = 0.0f;  ///< Preview only: the extent of an orthographic view.
    float imageWidth = 0.0f;        ///< In square pixels.
    float imageHeight = 0.0f;
    bool orthographic = false;
    float imagePlaneDistance = 0.0f;
    float filmSize = 0.0f;   ///< Measured horizontally.
    float blurLevel = 0.0f;  ///< 0 to 1; 0 when the camera has no depth of field.
    float aperture = 0.0f;
    float focusDistance = 0.0f;
    float focalLength = 0.0f;  ///< In the units of `filmSize`.
};

/// What the depth-of-field passes need; rebuilt for each sub-frame.
struct DepthOfFieldBlock {
    Matrix4 projection;  ///< Of the camera moved across its aperture.
    Matrix4 view;
    float spread = 0.0f;
    int32_t previewSamples = 0;
    Float2 downsample;
    float maxRadius = 0.0f;  ///< In pixels.
    float depthThreshold = 0.0f;
};

enum class FogFalloff : int32_t { Linear = 1, Exponential = 2, Taper = 3 };
enum class MirrorQuality : int32_t { Normal = 1, High = 2 };

/// The environment, fog and dynamic reflections.
struct RequestBlock {
    float exposure = 0.0f;
    float environmentGamma = 0.0f;
    Float4 environmentTint;
    Float4 fogColor;  ///< Its alpha is the fog's opacity, 0 when fog is off.
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    FogFalloff fogFalloff{};
    bool mirrorReflections = false;
    bool sphericalReflections = false;
    int32_t sphericalMapSize = 0;  ///< In pixels.
    MirrorQuality mirrorQuality{};
};

enum class OcclusionColorMode : int32_t { Tint = 0, Color = 1 };

struct AmbientOcclusionBlock {
    bool rayTraced = false;
    Float4 color;
    OcclusionColorMode colorMode{};
    int32_t samples = 0;
    bool fxaa = false;
    int32_t screenSpaceMultisampling = 0;  ///< A sample count.
    int32_t rayTracedMultisampling = 0;    ///< An index into the ray tracer's sample table.
    int32_t maskMultisampling = 0;         ///< A sample count.
    float intensity = 0.0f;                ///< 0 when ambient occlusion is off.
    float radius = 0.0f;
    float cutOff = 0.0f;
    float gamma = 0.0f;
    float contrast = 0.0f;
    float matteIntensity = 0.0f;
    float depthInfluence = 0.0f;
    float lightInfluence = 0.0f;
    float fogInfluence = 0.0f;
    float illuminationInfluence = 0.0f;  ///< One minus the parameter's fraction.
    float distribution = 0.0f;
    float contactEnhancement = 0.0f;
    float blurAmount = 0.0f;  ///< Half of the parameter.
    float darkenPass = 0.0f;
    float blurBlend = 0.0f;  ///< One minus the parameter.
    float zThreshold = 0.0f;
    float normalThreshold = 0.0f;
    float rayMaxDistance = 0.0f;
    float raySpread = 0.0f;
    float rayBias = 0.0f;
};

struct ShadowBlock {
    bool enabled = false;
    bool rayTraced = false;
    int32_t mapSize = 0;  ///< In pixels.
    int32_t samples = 0;
    float blurRadius = 0.0f;
    float blurScale = 0.0f;
    float blurBias = 0.0f;
    float gamma = 0.0f;
    float depthBias = 0.0f;
    float shadowDepth = 0.0f;
    float shadowSize = 0.0f;
    bool smoothSampling = false;
    bool useBackfaces = false;
    float lightingInfluence = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    int32_t shadowMapLightCount = 0;
    int32_t rayTracedLightCount = 0;
    int32_t cubeMapLightCount = 0;
    int32_t rayTracedSamples = 0;
    int32_t rayTracedMultisampling = 0;  ///< An index into the ray tracer's sample table.
    float jitter = 0.0f;
};

enum class GlowQuality : int32_t { Low = 0, High = 1 };
enum class GlowSource : int32_t { Luminance = 0, Illumination = 1 };
enum class GlowTintMode : int32_t { Multiply = 0, Tint = 1 };

struct GlowBlock {
    bool enabled = false;
    float intensity = 0.0f;
    float threshold = 0.0f;
    float thresholdSoftness = 0.0f;
    Float2 radius;  ///< In percent of half the frame's width.
    float aspectRatio = 0.0f;
    GlowQuality quality{};
    GlowSource source{};
    Float4 tint;
    GlowTintMode tintMode{};
    float diffractionIntensity = 0.0f;
    float diffractionSpread = 0.0f;
    float diffractionSoften = 0.0f;
    float saturation = 0.0f;
    float gamma = 0.0f;
    float alphaBoost = 0.0f;
    float highlightIntensity = 0.0f;
    float highlightRadius = 0.0f;
    float highlightThreshold = 0.0f;
    float highlightThresholdSoftness = 0.0f;
};

struct SubsurfaceBlock {
    bool enabled = false;
    int32_t samples = 0;
    float scattering = 0.0f;
    float lightColorTint = 0.0f;
    float jitter = 0.0f;
    float intensity = 0.0f;
    float absorption = 0.0f;
    float falloff = 0.0f;
    float lightBlending = 0.0f;
    float depthBias = 0.0f;
};

struct MatteShadowBlock {
    bool enabled = false;
    float opacity = 0.0f;
    Float4 tint;
    float affectLighting = 0.0f;
};

enum class WorldPositionShow : int32_t { Color = 1, Matte = 2 };

/// The world-position pass and its clip matte. Angles are in radians.
struct WorldPositionBlock {
    WorldPositionShow show{};
    Float3 position;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float feather = 0.0f;
    float expansion = 0.0f;
    float gamma = 0.0f;
    float invisibilityOffset = 0.0f;  ///< The sine of the angle.
    float invisibilityFade = 0.0f;
    bool featherBothSides = false;
    bool invertMatte = false;
    bool faceCamera = false;
    bool invisibleFromBack = false;
    bool invertFromBack = false;
};

/// How much each term of the shading contributes.
struct PassMixer {
    float reflectivity = 0.0f;
    float refraction = 0.0f;
    float diffuse = 0.0f;
    float specular = 0.0f;
    float ambientLighting = 0.0f;
    float illumination = 0.0f;
    float subsurface = 0.0f;
    float shadows = 0.0f;
};

}  // namespace voxtrel
