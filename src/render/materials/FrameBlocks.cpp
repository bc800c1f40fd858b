/*
 * Translates a render request into the light block and the render properties that the shaders
 * read. `HasShadowMap` is the rule both share: it decides which lights get a shadow id, and how
 * many lights the sample grids must be paid for. Colours are brought to linear light on the way
 * in, and ranges are turned into reciprocals with guards against division by zero.
 */
#include "render/materials/FrameBlocks.h"

#include <algorithm>
#include <cmath>

#include "foundation/records/RenderRequest.h"
#include "render/materials/BlockValues.h"

namespace voxtrel {
namespace {

constexpr float kFalloffScale = 0.000005f;
constexpr float kUnusedCone = kPi / 4;
constexpr float kParallelBias = 0.0005f;
constexpr float kParallelBackfaceBias = -0.00001f;

constexpr float kMinFogRange = 0.1f;
constexpr float kMinDepthRange = 0.0001f;
constexpr float kUnclampedDepth = 100000.0f;
constexpr float kScatteringToUnits = 100.0f;

// Some drivers silently end a shader's loops after 65535 turns in all.
constexpr float kMaxSamplesPerFragment = 60000.0f;

// Subsurface scattering needs the map as well, so a casting light keeps it even with shadows
// switched off.
bool HasShadowMap(const SceneLight& light, const RenderRequest& request) {
    return light.castsShadows && (request.shadow.enabled || request.subsurface.enabled);
}

// Products apply from left to right: view first, then projection, then the shift to texture space.
// A point light uses only its position here, not its view.
Matrix4 GetShadowMatrix(const SceneLight& light) {
    if (light.kind == LightKind::Point) {
        return Matrix4::Translation(-light.position) * light.projection;
    }
    // Takes clip coordinates from -1..1 to 0..1: halved and then moved by 0.5, -1 becomes 0 and 1
    // stays 1.
    constexpr Matrix4 kClipToTexture =
        Matrix4::Scale(Float3(0.5f)) * Matrix4::Translation(Float3(0.5f));
    return light.view * light.projection * kClipToTexture;
}

// Parallel lights ignore the request's depth bias and use fixed ones, whose sign depends on
// whether back faces are drawn into the map.
float GetShadowBias(const SceneLight& light, const ShadowBlock& shadow) {
    if (light.kind != LightKind::Parallel) return shadow.depthBias;
    return shadow.useBackfaces ? kParallelBackfaceBias : kParallelBias;
}

LightsBlock::Light BuildLight(const SceneLight& light, const RenderRequest& request, int shadowId) {
    const bool isSpot = light.kind == LightKind::Spot;
    // The cone angle is the full opening in degrees, hence the half: 60 degrees gives cos 30,
    // about 0.866. The falloff setting enters squared, so doubling it quadruples the result.
    return {
        .position = {light.position, 1},
        .direction = {light.direction, 1},
        .diffuse = {light.color, 1},
        .cosCone = isSpot ? std::cos(light.coneAngle * 0.5f * kDegreesToRadians) : kUnusedCone,
        .feather = isSpot ? light.coneFeather : 1.0f,
        .falloff =
            request.lightFalloff * request.lightFalloff * kFalloffScale * light.falloffWeight,
        .type = int32_t(light.kind),
        .shadowId = shadowId,
        .diffusion = light.shadowDiffusion * request.shadow.blurScale,
        .darkness = light.shadowDarkness,
        .shadowBias = GetShadowBias(light, request.shadow),
        .shadowMatrix = GetShadowMatrix(light),
        .projectionMatrix = light.projection,
    };
}

/// The widths of the two square grids that each casting light is sampled with.
struct SampleGrids {
    // Widths, not counts: the work per light grows with their squares.
    float shadow;
    float subsurface;
};

/// As asked for, but at least 1, and smaller if all of them together would run into the loop limit.
SampleGrids FitSampleGrids(const RenderRequest& request) {
    const auto casts = [&](const SceneLight& light) { return HasShadowMap(light, request); };
    // Capped, because `BuildLightsBlock` hands the shader no more lights than this.
    const int casters =
        std::min<int>(std::ranges::count_if(request.lights, casts), kMaxShaderLights);
    const float shadow = float(request.shadow.samples);
    const float subsurface = float(request.subsurface.samples);

    // The shadow's grid is walked twice: for the penumbra's width, and for the shadow itself.
    const bool mapsShadows = request.shadow.enabled && !request.shadow.rayTraced;
    // Eight casters with a shadow width of 64 and no subsurface come to 8 * 2 * 4096 = 65536
    // turns, which is over the limit. Ray-traced shadows do not walk the grid and count as
    // nothing.
    const float total =
        float(casters) * ((mapsShadows ? 2 * shadow * shadow : 0) +
                          (request.subsurface.enabled ? subsurface * subsurface : 0));
    // The larger value below the line keeps the scale at 1 or less, also when nothing is sampled.
    // The root is there because the cost is quadratic: 65536 turns give about 0.957, so 64 shrinks
    // to 61 and the total to 59536.
    const float scale = std::sqrt(kMaxSamplesPerFragment / std::max(total, kMaxSamplesPerFragment));
    return {std::max(std::floor(shadow * scale), 1.0f),
            std::max(std::floor(subsurface * scale), 1.0f)};
}

RenderProperties::Fog BuildFog(const RequestBlock& settings, float gamma) {
    // May be negative when the fog ends before it starts, and keeps its sign. Ranges shorter than
    // 0.1 either way become +0.1, so the inverse is at most 10. From 10 to 60 it is 0.02.
    const float range = settings.fogEnd - settings.fogStart;
    return {
        .color = ToLinear(settings.fogColor, gamma),
        .start = settings.fogStart,
        .invDistance = 1 / (std::abs(range) >= kMinFogRange ? range : kMinFogRange),
        .falloff = float(settings.fogFalloff),
    };
}

RenderProperties::Shadow BuildShadow(const ShadowBlock& shadow, float gridWidth) {
    // A map size of 0 counts as 1, to avoid dividing by zero.
    const float texel = 1.0f / float(std::max(shadow.mapSize, 1));
    // Takes the fitted grid width, not the samples asked for. The blur scale enters the radius
    // here and the diffusion of the lights in `BuildLight`, so changing it moves both.
    return {
        .enabled = shadow.enabled,
        .rayTraced = shadow.rayTraced,
        .penumbraDepth = shadow.shadowDepth,
        .softSamples = gridWidth,
        .softRadius = shadow.blurRadius * shadow.blurScale,
        .jitter = shadow.jitter,
        .reflectionInfluence = shadow.lightingInfluence,
        .gamma = shadow.gamma,
        .bias = shadow.depthBias,
        .smoothSample = shadow.smoothSampling,
        .invMapSize = {texel, texel},
        .softBlurDepthBias = shadow.blurBias,
    };
}

RenderProperties::SubSurface BuildSubSurface(const RenderRequest& request, float gridWidth) {
    const SubsurfaceBlock& subsurface = request.subsurface;
    // The pass mixer's subsurface share is multiplied in here, and `BuildMixer` also passes it on
    // by itself.
    return {
        .enabled = subsurface.enabled,
        .intensity = subsurface.intensity * request.passMixer.subsurface,
        .samples = gridWidth,
        .diffusion = subsurface.scattering * kScatteringToUnits,
        .tintFactor = subsurface.lightColorTint,
        .jitter = subsurface.jitter,
        .absorptionMultiplier = subsurface.absorption,
        .falloffMultiplier = subsurface.falloff,
        .lightBlending = subsurface.lightBlending,
        .sssBias = subsurface.depthBias,
    };
}

RenderProperties::AmbientOcclusion BuildOcclusion(const AmbientOcclusionBlock& ao, float gamma) {
    // There is no separate switch: an intensity of 0 or less turns occlusion off.
    return {
        .enabled = ao.intensity > 0,
        .emissiveInfluence = ao.illuminationInfluence,
        .lightInfluence = ao.lightInfluence,
        .fogInfluence = ao.fogInfluence,
        .colorMode = float(ao.colorMode),
        .contrast = ao.contrast,
        .color = ToLinear(ao.color, gamma),
    };
}

RenderProperties::Mixer BuildMixer(const PassMixer& mixer) {
    return {
        .ambient = mixer.ambientLighting,
        .diffuse = mixer.diffuse,
        .specular = mixer.specular,
        .reflect = mixer.reflectivity,
        .refract = mixer.refraction,
        .emissive = mixer.illumination,
        .subSurface = mixer.subsurface,
        .shadows = mixer.shadows,
    };
}

RenderProperties::OutputProperties BuildOutputProperties(const RenderRequest& request) {
    // Only a range of exactly 0 is replaced, giving an inverse of 10000; a reversed range stays
    // negative. Without clamping, the upper limit is set so high that it hardly ever applies.
    const float range = request.zDepthEnd - request.zDepthStart;
    return {
        .depthMin = request.zDepthStart,
        .depthInvRange = 1 / (range != 0 ? range : kMinDepthRange),
        .depthClamp = request.zDepthClamp ? 1.0f : kUnclampedDepth,
        .dofViewMatrix = request.lensView,
        .dofProjectionMatrix = request.lensProjection,
        .dofSpacing = request.dofSpread,
        .wireframeOnly = float(request.outputPass == OutputPass::Wireframe),
        .specularCompression = request.specularCompression,
    };
}

}  // namespace

LightsBlock BuildLightsBlock(const RenderRequest& request) {
    LightsBlock block;
    int shadowCount = 0;
    // Runs on when the block is full, because ambient lights further down the list still have to
    // be added up.
    for (const SceneLight& light : request.lights) {
        if (light.kind == LightKind::Ambient) {
            block.ambientLights = block.ambientLights + Float4(light.color, 1);
        } else if (block.numLights < kMaxShaderLights) {
            // Counts up only for lights that make it into the block, so the ids have no gaps.
            // Casting, not casting, casting gives 0, -1, 1.
            const int shadowId = HasShadowMap(light, request) ? shadowCount++ : -1;
            block.lights[block.numLights++] = BuildLight(light, request, shadowId);
        }
    }
    return block;
}

RenderProperties BuildRenderProperties(const RenderRequest& request,
                                       const TextureChannel& environment) {
    // Fitted once for both grids, since they share one limit.
    const SampleGrids grids = FitSampleGrids(request);
    const MatteShadowBlock& matte = request.matteShadow;
    // The matte shadow values are given by position and must follow the order of its fields.
    // Colours were raised to `gamma` on the way in, so the shader gets the inverse for the way
    // out; a gamma of 0 has no inverse. Supersampling of 1 or less gives a line factor of 2, then
    // 4 for 2 and 8 for 3.
    return {
        .fog = BuildFog(request.requestBlock, request.gamma),
        .shadow = BuildShadow(request.shadow, grids.shadow),
        .subSurface = BuildSubSurface(request, grids.subsurface),
        .ao = BuildOcclusion(request.ambientOcclusion, request.gamma),
        .matteShadow = {matte.opacity, matte.affectLighting, matte.tint},
        .mixer = BuildMixer(request.passMixer),
        .outputProperties = BuildOutputProperties(request),
        .environmentChannel =
            BuildChannelBlock(environment, GetColorGamma(environment, request.textureGamma)),
        .environmentMatrix = request.environmentRotation.ToMatrix(),
        .environmentTint = ToLinear(request.requestBlock.environmentTint, request.gamma),
        .environmentExposure = request.requestBlock.exposure,
        .environmentGamma = request.requestBlock.environmentGamma,
        .gamma = 1 / request.gamma,
        .globalWireframeWidth = request.wireframeWidth,
        // Twice the number of tiles a side.
        .lineWidthMultiplicator = std::exp2(float(std::max(request.supersampling, 1))),
    };
}

}  // namespace voxtrel
