/*
 * Turns the effect's parameters into the blocks of a render request, one function for each block.
 * The functions read through a ParamValues, which fetches each value at the command's current
 * time, so blocks of one frame must be read without moving that time in between. They keep no
 * state and do not depend on one another, so their order is free. A feature that is switched off
 * still gets its block filled: the switch is passed on as a flag, as a strength of zero, or as
 * both.
 */
#include "host/request/ReadRenderBlocks.h"

#include <algorithm>
#include <cmath>

#include "foundation/records/SceneLight.h"
#include "host/params/ParamChoices.h"

namespace voxtrel {
namespace {

using Id = ParamId;

// What the first choice of each popup stands for; each further one doubles it.
constexpr int32_t kSmallestSphericalMap = 64;
// The popup's position shifts this left: the first choice gives 256, the fourth 256 << 3 = 2048.
constexpr int32_t kSmallestShadowMap = 256;
constexpr int32_t kFewestSsaoSamples = 8;

// The cap applies to the count of samples, not to the popup's choice.
constexpr int32_t kMaxOcclusionMultisamples = 16;

/// How far full softening of the diffraction widens the glow.
constexpr float kDiffractionWidening = 4.0f;

/// The parameters that each mode of ambient occlusion has its own of.
struct OcclusionIds {
    // The two tables below fill these by position. All the fields have the same type, so a new or
    // moved field that is not matched in both tables still compiles and reads the wrong parameter.
    ParamId color, colorMode, fxaa, intensity, gamma, contrast;
    ParamId blurIntensity, blurBlend, zThreshold, normalThreshold;
};

constexpr OcclusionIds kSsaoIds = {Id::SsaoColor,          Id::SsaoColorMode, Id::SsaoFxaa,
                                   Id::SsaoIntensity,      Id::SsaoGamma,     Id::SsaoContrast,
                                   Id::SsaoBlurIntensity,  Id::SsaoBlurBlend, Id::SsaoZThreshold,
                                   Id::SsaoNormalThreshold};
constexpr OcclusionIds kRtaoIds = {Id::RtaoColor,          Id::RtaoColorMode, Id::RtaoFxaa,
                                   Id::RtaoIntensity,      Id::RtaoGamma,     Id::RtaoContrast,
                                   Id::RtaoBlurIntensity,  Id::RtaoBlurBlend, Id::RtaoZThreshold,
                                   Id::RtaoNormalThreshold};

/// No more than the image has.
int32_t OcclusionMultisamples(const ParamValues& params, ParamId popup) {
    // Comparing choices instead of counts works because MultisampleCount never falls as the choice
    // grows, provided that both popups list the same steps. With 5 chosen here and 3 for the
    // image, 3 wins and gives 1 << 1 = 2 samples.
    const int32_t choice = std::min(params.Choice(popup), params.Choice(Id::Multisampling));
    // Choice 1 means none and gives 0, choice 6 gives 16, and choice 7 would give 32 but is cut to
    // 16.
    return std::min(MultisampleCount(choice), kMaxOcclusionMultisamples);
}

// Fills the fields that only the screen-space mode sets. In the ray-traced mode they keep the
// defaults of the block.
void ReadScreenSpaceOcclusion(const ParamValues& params, AmbientOcclusionBlock& block) {
    // The first choice gives 8 samples, the fourth 8 << 3 = 64.
    block.samples = kFewestSsaoSamples << params.Index(Id::SsaoSamples);
    block.screenSpaceMultisampling = OcclusionMultisamples(params, Id::SsaoMultisampling);
    block.maskMultisampling = OcclusionMultisamples(params, Id::SsaoMaskMultisampling);
    block.cutOff = params.Number(Id::SsaoCutOff);
    block.depthInfluence = params.Fraction(Id::AoDepthInfluence);
    block.distribution = params.Number(Id::SsaoDistribution);
    block.darkenPass = params.Number(Id::SsaoDarkenPass);
}

}  // namespace

// FogFalloff and MirrorQuality are read with Choice, so their values must follow the popups' order
// from 1. The map size uses Index, from 0, because it is a shift: the third choice gives 64 << 2 =
// 256.
RequestBlock ReadRequestBlock(const ParamValues& params) {
    // This block has no flag for the fog. Switched off, it is an opacity of 0 in the fourth
    // component of the fog colour, where the colour parameter's own alpha is dropped.
    const float fogOpacity = params.Flag(Id::EnableFog) ? params.Fraction(Id::FogOpacity) : 0.0f;
    // The end is held as a distance from the camera's side of the range, not as a length: a start
    // of 500 and a range of 1000 give an end of 1500.
    const float fogStart = params.Number(Id::FogStartDistance);
    return {
        .exposure = params.Number(Id::EnvironmentExposure),
        .environmentGamma = params.Number(Id::EnvironmentGamma),
        .environmentTint = params.Color(Id::EnvironmentTint),
        .fogColor = {params.Color(Id::FogColor).Xyz(), fogOpacity},
        .fogStart = fogStart,
        .fogEnd = fogStart + params.Number(Id::FogRange),
        .fogFalloff = params.Choice<FogFalloff>(Id::FogFalloffType),
        .mirrorReflections = params.Flag(Id::EnableMirrorSurface),
        .sphericalReflections = params.Flag(Id::EnableSpherical),
        .sphericalMapSize = kSmallestSphericalMap << params.Index(Id::SphericalMapResolution),
        .mirrorQuality = params.Choice<MirrorQuality>(Id::MirrorSurfaceQuality),
    };
}

// Fields read through the id table follow the chosen mode; those read by a fixed id are filled the
// same way in both modes, the ray settings included.
AmbientOcclusionBlock ReadAmbientOcclusionBlock(const ParamValues& params, Float2 downsample) {
    const bool rayTraced = params.Choice<AoMode>(Id::AoMode) == AoMode::RayTraced;
    // Both tables are constants of the file, so the reference outlives the call.
    const OcclusionIds& ids = rayTraced ? kRtaoIds : kSsaoIds;
    // Occlusion that is off has intensity 0, and its influence on fog is 0 when there is no fog.
    // The radius is in pixels and shrinks with the preview: 100 at half resolution becomes 50. The
    // illumination influence and the blur blend are stored as complements, so an influence of 30 %
    // arrives as 0.7.
    AmbientOcclusionBlock block{
        .rayTraced = rayTraced,
        .color = params.Color(ids.color),
        .colorMode = params.Index<OcclusionColorMode>(ids.colorMode),
        .fxaa = params.Flag(ids.fxaa),
        .intensity = params.Flag(Id::EnableAo) ? params.Number(ids.intensity) : 0.0f,
        .radius = params.Number(Id::SsaoRadius) * downsample.x,
        .gamma = params.Number(ids.gamma),
        .contrast = params.Number(ids.contrast),
        .matteIntensity = params.Fraction(Id::AoMatteIntensity),
        .lightInfluence = params.Fraction(Id::AoLightInfluence),
        .fogInfluence = params.Flag(Id::EnableFog) ? params.Fraction(Id::AoFogInfluence) : 0.0f,
        .illuminationInfluence = 1 - params.Fraction(Id::AoIlluminationInfluence),
        .blurAmount = params.Number(ids.blurIntensity) / 2,
        .blurBlend = 1 - params.Number(ids.blurBlend),
        .zThreshold = params.Number(ids.zThreshold),
        .normalThreshold = params.Number(ids.normalThreshold),
        .rayMaxDistance = params.Number(Id::RtaoMaxDistance),
        .raySpread = params.Number(Id::RtaoSpread),
        .rayBias = params.Number(Id::RtaoBias),
    };
    if (rayTraced) {
        block.samples = params.Rounded(Id::RtaoSamples);
        // This is the popup's position from 0, not a count of samples as in the screen-space
        // fields: the fourth choice gives 3 here, where MultisampleCount would give 4.
        block.rayTracedMultisampling = params.Index(Id::RtaoMultisampling);
    } else {
        ReadScreenSpaceOcclusion(params, block);
    }
    return block;
}

// Fills the shadow-map and the ray-traced settings together, whichever mode is chosen. The map's
// sample count is truncated and the ray-traced one rounded, so 7.6 gives 7 in the first and 8 in
// the second. The near and far planes and the jitter are constants, not parameters.
ShadowBlock ReadShadowBlock(const ParamValues& params) {
    return {
        .enabled = params.Flag(Id::ShadowsEnable),
        .rayTraced = params.Choice<ShadowMode>(Id::ShadowMode) == ShadowMode::RayTraced,
        .mapSize = kSmallestShadowMap << params.Index(Id::ShadowMapSize),
        .samples = params.Truncated(Id::ShadowSamples),
        .blurRadius = params.Number(Id::ShadowBlurRadius),
        .blurScale = params.Fraction(Id::ShadowBlurScale),
        .blurBias = params.Number(Id::ShadowBlurBias),
        .gamma = params.Number(Id::ShadowGamma),
        .depthBias = params.Number(Id::ShadowDepthBias),
        .shadowDepth = params.Number(Id::ShadowDepth),
        .shadowSize = params.Number(Id::ShadowSize),
        .smoothSampling = params.Flag(Id::ShadowSmoothSampling),
        .useBackfaces = params.Flag(Id::ShadowUseBackfaces),
        .lightingInfluence = params.Fraction(Id::LightingInfluence),
        .nearPlane = kShadowNearPlane,
        .farPlane = kShadowFarPlane,
        .rayTracedSamples = params.Rounded(Id::RtShadowSamples),
        .rayTracedMultisampling = params.Index(Id::RtShadowMultisampling),
        .jitter = 1.0f,
    };
}

// Switching the glow off zeroes both its own intensity and that of the highlights, besides
// clearing the flag. The popups are read with Index, so their enumerations must count from 0.
GlowBlock ReadGlowBlock(const ParamValues& params) {
    const bool enabled = params.Flag(Id::EnableGlow);
    const float soften = params.Number(Id::DiffractionSoften);
    // Softening adds to the radius in proportion to the diffraction's strength. A radius of 20
    // with softening 1 and an intensity of 50 % gives 20 + 1 * 4 * 0.5 = 22. The block's own
    // diffraction intensity stays unscaled, at 50.
    const float radius = params.Number(Id::GlowRadius) +
                         soften * kDiffractionWidening * params.Fraction(Id::DiffractionIntensity);
    return {
        .enabled = enabled,
        .intensity = enabled ? params.Number(Id::GlowIntensity) : 0.0f,
        .threshold = params.Number(Id::GlowThreshold),
        .thresholdSoftness = params.Number(Id::GlowThresholdSoftness),
        .radius = {radius, radius},
        .aspectRatio = params.Number(Id::GlowAspectRatio),
        .quality = params.Index<GlowQuality>(Id::GlowQuality),
        .source = params.Index<GlowSource>(Id::GlowFrom),
        .tint = params.Color(Id::GlowTint),
        .tintMode = params.Index<GlowTintMode>(Id::GlowTintMode),
        .diffractionIntensity = params.Number(Id::DiffractionIntensity),
        .diffractionSpread = params.Number(Id::DiffractionSpread),
        .diffractionSoften = soften,
        .saturation = params.Number(Id::GlowSaturation),
        .gamma = params.Number(Id::GlowGamma),
        .alphaBoost = params.Number(Id::GlowAlphaBoost),
        .highlightIntensity = enabled ? params.Number(Id::HighlightIntensity) : 0.0f,
        .highlightRadius = params.Number(Id::HighlightRadius),
        .highlightThreshold = params.Number(Id::HighlightThreshold),
        .highlightThresholdSoftness = params.Number(Id::HighlightThresholdSoftness),
    };
}

// Percentages become fractions, so a scattering of 40 % arrives as 0.4. The light blending and the
// depth bias are passed on as they are, and the sample count loses its decimals.
SubsurfaceBlock ReadSubsurfaceBlock(const ParamValues& params) {
    return {
        .enabled = params.Flag(Id::SubsurfaceEnable),
        .samples = params.Truncated(Id::SubsurfaceSamples),
        .scattering = params.Fraction(Id::SubsurfaceScattering),
        .lightColorTint = params.Fraction(Id::SubsurfaceLightColorTint),
        .jitter = 1.0f,
        .intensity = params.Fraction(Id::SubsurfaceIntensity),
        .absorption = params.Fraction(Id::SubsurfaceAbsorption),
        .falloff = params.Fraction(Id::SubsurfaceFalloff),
        .lightBlending = params.Number(Id::SubsurfaceLightBlending),
        .depthBias = params.Number(Id::SubsurfaceDepthBias),
    };
}

// The opacity and tint are read even when the flag is off, so a reader of the block must test the
// flag.
MatteShadowBlock ReadMatteShadowBlock(const ParamValues& params) {
    return {
        .enabled = params.Flag(Id::MatteShadowEnable),
        .opacity = params.Fraction(Id::MatteShadowOpacity),
        .tint = params.Color(Id::MatteShadowTint),
        .affectLighting = params.Fraction(Id::MatteShadowAffectLighting),
    };
}

// Only x and y are scaled back: at half resolution a point at x = 480 becomes 480 / 0.5 = 960. The
// depth is a plain number that the downsampling does not touch.
WorldPositionBlock ReadWorldPositionBlock(const ParamValues& params, Float2 downsample) {
    // The host gives the point in downsampled pixels, and the world is at full resolution.
    const Float2 point = params.Point(Id::MattePositionXy);
    // The two rotations come from angle parameters, which Radians reads directly, while the
    // invisibility settings are plain numbers in degrees and are converted here. The offset is
    // stored as a sine, so 30 degrees gives 0.5, but the fade stays an angle.
    return {
        .show = params.Choice<WorldPositionShow>(Id::WorldPositionShow),
        .position = {point.x / downsample.x, point.y / downsample.y,
                     params.Number(Id::MattePositionZ)},
        .rotationX = params.Radians(Id::MatteXRotation),
        .rotationY = params.Radians(Id::MatteYRotation),
        .feather = params.Number(Id::MatteFeather),
        .expansion = params.Number(Id::MatteExpansion),
        .gamma = params.Number(Id::MatteGamma),
        .invisibilityOffset =
            std::sin(params.Number(Id::MatteInvisibilityOffset) * kDegreesToRadians),
        .invisibilityFade = params.Number(Id::MatteInvisibilityFade) * kDegreesToRadians,
        .featherBothSides = params.Flag(Id::MatteFeatherBothSides),
        .invertMatte = params.Flag(Id::MatteInvert),
        .faceCamera = params.Flag(Id::MatteFaceCamera),
        .invisibleFromBack = params.Flag(Id::MatteInvisibleFromBack),
        .invertFromBack = params.Flag(Id::MatteInvertFromBack),
    };
}

// These factors go through as entered, without the division by 100 that Fraction does.
PassMixer ReadPassMixer(const ParamValues& params) {
    return {
        .reflectivity = params.Number(Id::MixerReflectivity),
        .refraction = params.Number(Id::MixerRefraction),
        .diffuse = params.Number(Id::MixerDiffuse),
        .specular = params.Number(Id::MixerSpecular),
        .ambientLighting = params.Number(Id::MixerAmbientLighting),
        .illumination = params.Number(Id::MixerIllumination),
        .subsurface = params.Number(Id::MixerSss),
        .shadows = params.Number(Id::MixerShadows),
    };
}

}  // namespace voxtrel
