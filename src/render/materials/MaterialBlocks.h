/*
 * Mirrors the shaders' uniform blocks byte for byte, so that a structure can be copied to a buffer
 * as it is. The shader finds a value by its offset alone, so order, type and padding must match
 * the GLSL declaration. `alignas` supplies the gaps std140 demands where the fields before do not
 * already end on the right boundary. The assertions at the end compare total sizes only: two
 * swapped floats would pass them.
 */
#pragma once

// The uniform blocks of the material programs, in the std140 layout of their declarations in
// glsl/Header.glsl and glsl/Declarations.glsl. A structure starts on 16 bytes, as does a vec4.

#include <array>
#include <cstdint>

#include "foundation/math/Matrix4.h"

namespace voxtrel {

/// A GLSL bool.
using Bool32 = int32_t;

// Also fixes the length of the array in `LightsBlock`, so the shader's declaration and the
// asserted size must change with it.
inline constexpr int kMaxShaderLights = 8;

// Has no padding: 64 + 64 + 16 + 8 + 8 = 160 bytes.
struct alignas(16) TransformMatrices {
    Matrix4 viewMatrix;
    Matrix4 projectionMatrix;
    Float4 eyePosition;
    Float2 viewportScale;
    Float2 viewportOffset;
};

struct alignas(16) LightsBlock {
    // The three vectors take 48 bytes and the eight scalars 32, so the matrices start at byte 80
    // without help. A ninth scalar would push them to 96. One light takes 208 bytes.
    struct alignas(16) Light {
        Float4 position;
        Float4 direction;
        Float4 diffuse;
        float cosCone = 0;
        float feather = 0;
        float falloff = 0;
        int32_t type = 0;
        // -1 means that the light has no shadow map.
        int32_t shadowId = -1;
        float diffusion = 0;
        float darkness = 0;
        float shadowBias = 0;
        Matrix4 shadowMatrix;
        Matrix4 projectionMatrix;
    };

    // Twelve bytes of padding follow, since the array starts on 16: 16 + 8 * 208 + 16 = 1696.
    int32_t numLights = 0;
    std::array<Light, kMaxShaderLights> lights;
    Float4 ambientLights;
};

/// The adjustments of one texture channel.
struct alignas(16) ChannelBlock {
    float gamma = 0;
    float amount = 0;
    float contrast = 0;
    float saturation = 0;
    float brightness = 0;
    float invert = 0;
    Bool32 unmultiply = 0;
    // The seven scalars end at byte 28, but a vec2 starts on a multiple of 8, so this goes to 32.
    // The whole block takes 64 bytes.
    alignas(8) Float2 uvRepeat;
    Float2 uvOffset;
    Float2 levelInput;
    Float2 levelOutput;
};

// The nested structures are rounded up to 16 bytes, as std140 does: `Fog` holds 28 bytes and takes
// 32, so `Shadow` starts at 32.
struct alignas(16) RenderProperties {
    struct alignas(16) Fog {
        Float4 color;
        float start;
        float invDistance;
        float falloff;
    };

    struct alignas(16) Shadow {
        Bool32 enabled;
        Bool32 rayTraced;
        float penumbraDepth;
        // The width of the square sample grid, not the number of samples.
        float softSamples;
        float softRadius;
        float jitter;
        float reflectionInfluence;
        float gamma;
        float bias;
        Bool32 smoothSample;
        // Ten scalars put this at byte 40, already a multiple of 8. One more scalar before it
        // would make an `alignas(8)` necessary.
        Float2 invMapSize;
        float softBlurDepthBias;
    };

    struct alignas(16) SubSurface {
        Bool32 enabled;
        float intensity;
        float samples;
        float diffusion;
        float tintFactor;
        float jitter;
        float absorptionMultiplier;
        float falloffMultiplier;
        float lightBlending;
        float sssBias;
    };

    struct alignas(16) AmbientOcclusion {
        Bool32 enabled;
        float emissiveInfluence;
        float lightInfluence;
        float fogInfluence;
        float colorMode;
        float contrast;
        // The six scalars end at byte 24; the colour must start at 32.
        alignas(16) Float4 color;
    };

    struct alignas(16) MatteShadow {
        float opacity;
        float lightInfluence;
        alignas(16) Float4 shadowTint;
    };

    struct alignas(16) Mixer {
        float ambient;
        float diffuse;
        float specular;
        float reflect;
        float refract;
        float emissive;
        float subSurface;
        float shadows;
    };

    struct alignas(16) OutputProperties {
        float depthMin;
        float depthInvRange;
        float depthClamp;
        // Moves from byte 12 to 16. The second matrix then follows at 80 with no gap.
        alignas(16) Matrix4 dofViewMatrix;
        Matrix4 dofProjectionMatrix;
        float dofSpacing;
        float wireframeOnly;
        float specularCompression;
    };

    Fog fog;
    Shadow shadow;
    SubSurface subSurface;
    AmbientOcclusion ao;
    MatteShadow matteShadow;
    Mixer mixer;
    OutputProperties outputProperties;
    ChannelBlock environmentChannel;
    Matrix4 environmentMatrix;
    Float4 environmentTint;
    // These five floats end at byte 580 and the structure at 592, so up to three more would fit
    // without the assertion noticing.
    float environmentExposure;
    float environmentGamma;
    float gamma;
    float globalWireframeWidth;
    float lineWidthMultiplicator;
};

/// What changes from one draw to the next.
struct alignas(16) ShaderState {
    // Ten values of 4 bytes, rounded up from 40 to 48.
    struct alignas(16) RenderState {
        int32_t dynamicReflection = 0;  ///< 0 for none, 1 for a mirror, 2 for a cube map.
        Bool32 clipPlane = 0;
        Bool32 globalEnvironment = 0;  ///< The scene's environment is bound, not the material's.
        Bool32 ambientOcclusion = 0;
        Bool32 rayTracedShadows = 0;
        Bool32 shadowMaps = 0;
        Bool32 blendOpacity = 0;  ///< Brightness becomes coverage.
        Bool32 globalWireframe = 0;
        Bool32 wireframeSupersample = 0;
        Bool32 flipNormals = 0;
    };

    RenderState renderState;
    Float2 frameBufferSize;
    int32_t objectId = 0;
    // Moves from byte 60 to 64, and the colour after it from 72 to 80.
    alignas(8) Float2 modelUvOffset;
    alignas(16) Float4 modelColor;
    Matrix4 modelMatrix;
    Matrix4 baseModelMatrix;
    Matrix4 normalMatrix;
    Matrix4 dynamicPlaneMatrix;
    // A mat4 array has no gaps between its elements, so the six take 384 bytes in C++ and in
    // std140 alike.
    std::array<Matrix4, 6> cubeViewMatrix;
    Float4 clipPlane;
};

struct alignas(16) ModelProperties {
    struct alignas(16) DynamicReflection {
        int32_t clipMirror;
        Bool32 disableEnvironment;
        alignas(16) Float4 offset;
        Float4 reflectDirection;
    };

    Float4 modelFlip;
    Float2 uvRepeat;
    Float2 uvOffset;
    float normalInvert;
    float flipNormal;
    // The floats before it end at byte 40, and the alignment of its type moves it to 48.
    DynamicReflection dynamicReflection;
};

struct alignas(16) MaterialProperties {
    struct alignas(16) SubSurface {
        Bool32 enabled;
        float intensity;
        float diffusion;
        float absorption;
        float absorptionExponent;
        float penetrationExponent;
        alignas(16) Float4 color;
    };

    struct alignas(16) Normal {
        Bool32 simple;  ///< The map keeps x in red, not in alpha.
        Bool32 swapXY;
        Float2 invert;
    };

    struct alignas(16) Wireframe {
        Bool32 enabled;
        float lineWidth;
        int32_t drawMode;
        int32_t colorMode;
        int32_t transferMode;
        Bool32 hasFogInfluence;
        float fresnel;
        float bias;
        // Needs no `alignas`, because the eight scalars before it fill exactly 32 bytes.
        Float4 color;
    };

    Float4 diffuseColor;
    Float4 specularColor;
    Float4 emissiveColor;
    Float4 reflectColor;
    Float4 refractColor;
    // From here to `energyConservation` 34 scalars run from byte 80 to 216, and `subSurface`
    // starts at 224. Two more would fill the gap; a third would shift what follows by 16 bytes.
    float diffuseAmount;
    float ambientAmount;
    float specularAmount;
    float emissiveAmount;
    float specularShininess;
    float specularSize;
    float flatShading;
    float environmentMultiplier;
    float opacity;
    float matteShadow;
    float matteReflection;
    float matteUseDiffuseAlpha;
    float twoSided;
    float reflectAmount;
    float refractAmount;
    float refractDistortion;
    float reflectSpecularInfluence;
    float refractSpecularInfluence;
    float reflectFresnel;
    float refractFresnel;
    float reflectBias;
    float refractBias;
    int32_t reflectMode;
    int32_t refractMode;
    float emissiveFresnel;
    float emissiveBias;
    float emissiveDiffuse;
    float ambientOcclusionAmount;
    float glowAmount;
    float environmentDirection;
    float alphaThreshold;
    Bool32 receiveShadow;
    Bool32 ignoreIbl;
    Bool32 energyConservation;
    SubSurface subSurface;
    Normal normal;
    Wireframe wireframe;
    /// Diffuse, specular, occlusion, emissive, normal, environment, reflect.
    std::array<ChannelBlock, 7> channels;
};

// A failure here means that a field changed the layout; the GLSL declaration has to change along
// with the number.
static_assert(sizeof(TransformMatrices) == 160);
static_assert(sizeof(LightsBlock) == 1696);
static_assert(sizeof(RenderProperties) == 592);
static_assert(sizeof(ShaderState) == 752);
static_assert(sizeof(ModelProperties) == 96);
static_assert(sizeof(MaterialProperties) == 784);

}  // namespace voxtrel
