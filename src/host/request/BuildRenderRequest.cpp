/*
 * Collects the lights and the render settings from the effect's parameters into one request, then
 * trims it to the chosen pass and render mode. The steps share that request, and their order
 * matters. The readers come first, because ApplyShowChoice and the two limits overwrite or narrow
 * what they stored. CountShadowLights needs the gathered lights as well as the shadow and
 * subsurface blocks. The point size is scaled last, once the supersampling is final.
 */
#include "host/request/BuildRenderRequest.h"

#include <algorithm>

#include "host/params/ParamChoices.h"
#include "host/request/CompCamera.h"
#include "host/request/CompLights.h"
#include "host/request/ReadRenderBlocks.h"
#include "hostapi/ProjectSuites.h"

namespace voxtrel {
namespace {

using namespace hostapi;
using Id = ParamId;

// One frame is 360 degrees of shutter, so an angle of 180 gives 0.5 frames.
constexpr float kFramesPerShutterDegree = 0.0027777778f;

/// The materials take no more lights than this, besides the ambient ones.
constexpr int kShadedLightCount = 8;

// The most that any mode but "Full Render" spends.
constexpr int32_t kPreviewSubFrames = 6;
constexpr int32_t kPreviewMultisamples = 4;
constexpr int32_t kPreviewRtaoSamples = 2;
constexpr int32_t kPreviewSsaoSamples = 8;
constexpr int32_t kPreviewShadowMapSize = 1024;

// The mode `On` blurs whatever the host's switches say. `CompSettings` blurs only if both the
// layer's and the composition's motion blur switches are on.
void ReadMotionBlur(CommandContext& context, RenderSettings& request) {
    const ParamValues params(context);
    auto& comps = context.Suite<CompSuite>();
    const auto mode = params.Choice<MotionBlurMode>(Id::MotionBlur);
    const bool switchedOn =
        (context.Suite<LayerSuite>().Flags(context.EffectLayer()) & kLayerMotionBlur) &&
        (comps.Flags(context.Comp()) & kCompMotionBlur);
    const bool blurs =
        mode == MotionBlurMode::On || (mode == MotionBlurMode::CompSettings && switchedOn);

    // A single sub-frame means no blur, whatever the shutter below says.
    request.subFrames = blurs ? params.Rounded(Id::MotionBlurSamples) : 1;
    // Only the mode `On` uses the effect's own angle, which is converted from degrees to frames.
    // The other modes take the composition's value as it comes, even when nothing blurs.
    request.shutter = mode == MotionBlurMode::On
                          ? params.Number(Id::ShutterAngle) * kFramesPerShutterDegree
                          : static_cast<float>(comps.ShutterAngle(context.Comp()).Value());
}

void ReadDepthOfField(const ParamValues& params, RenderSettings& request) {
    request.depthOfField = params.Choice<DofSwitch>(Id::DepthOfField);
    request.dofQuality = params.Choice(Id::DofQuality);
    request.dofMode = params.Choice<DofMode>(Id::DofMode);
    request.dofMaxRadius = params.Number(Id::DofMaxRadius);
    request.dofRadiusMultiplier = params.Number(Id::DofRadiusMultiplier);
    request.dofPreviewSamples = params.Truncated(Id::DofPreviewSamples);
    request.dofDepthThreshold = params.Number(Id::DofDepthThreshold);
}

void ReadRenderTopic(const ParamValues& params, Float2 downsample, RenderSettings& request) {
    request.nearPlane = params.Number(Id::CameraNearPlane);
    request.farPlane = params.Number(Id::CameraFarPlane);
    request.renderOrder = params.Index<RenderOrder>(Id::RenderOrder);
    request.environmentRotation = params.InverseRotation(Id::XRotationEnvironment);
    request.environmentInBackground = params.Flag(Id::ShowInBackground);
    request.rayTransparency = params.Choice<RayTransparency>(Id::RayTransparency);
    request.transparencySamples = params.Rounded(Id::TransparencySamples);
    request.backgroundGlow = params.Flag(Id::BackgroundGlow);

    request.requestBlock = ReadRequestBlock(params);
    request.ambientOcclusion = ReadAmbientOcclusionBlock(params, downsample);
    request.shadow = ReadShadowBlock(params);
    request.glow = ReadGlowBlock(params);
    request.subsurface = ReadSubsurfaceBlock(params);
    request.matteShadow = ReadMatteShadowBlock(params);
}

void ReadOutputTopic(const ParamValues& params, Float2 downsample, RenderSettings& request) {
    // Sizes in pixels shrink with the resolution, so that a smaller preview looks like the full
    // render, but not below one pixel. At half resolution a size of 3 becomes 1.5, and a size of 1
    // stays 1.
    const auto atLeastOnePixel = [&](ParamId id) {
        return std::max(params.Number(id) * downsample.x, 1.0f);
    };
    request.multisampleCount = MultisampleCount(params.Choice(Id::Multisampling));
    // This counts from 1, because the point size is multiplied by 1 << (supersampling - 1) in the
    // end: 1 leaves it alone and 3 makes it four times as large. A value below 1 would give a
    // negative shift, which is undefined.
    request.supersampling = params.Choice(Id::Supersampling);
    request.enhancedMultisampling = params.Flag(Id::EnhancedMultisampling);
    request.fxaaSmoothing = params.Truncated(Id::FxaaSmoothing);
    request.subsamplePostEffects = params.Flag(Id::SubsamplePostEffects);
    request.compressTextures = params.Flag(Id::CompressTextures);

    request.polygonMode = params.Index<PolygonMode>(Id::PolygonMode);
    // The width is halved after the lower limit is applied, so the smallest value stored is 0.5.
    request.wireframeWidth = atLeastOnePixel(Id::WireframeWidth) * 0.5f;
    request.pointSize = atLeastOnePixel(Id::PointSize);

    request.gamma = params.Number(Id::Gamma);
    request.textureGamma = params.Number(Id::TextureGamma);
    request.highlightCompression = params.Number(Id::HighlightCompression);
    request.specularCompression = params.Number(Id::SpecularCompression);

    request.zDepthStart = params.Number(Id::ZDepthStart);
    request.zDepthEnd = params.Number(Id::ZDepthEnd);
    request.zDepthClamp = params.Flag(Id::ZDepthClampOutput);
    request.worldPosition = ReadWorldPositionBlock(params, downsample);
    request.passMixer = ReadPassMixer(params);
}

// The colour behind the geometry in the chosen pass. It reads the output pass and the depth range
// from the request, so both have to be set before the call.
Float4 PassBackground(const ParamValues& params, const RenderSettings& request) {
    constexpr Float4 kTransparent;
    constexpr Float4 kBlack{0, 0, 0, 1};
    constexpr Float4 kWhite{1, 1, 1, 1};
    switch (request.outputPass) {
        case OutputPass::ZDepth:
            if (params.Flag(Id::ZDepthPreserveAlpha)) return kTransparent;
            // A start of 100 and an end of 1000 give white, and the two swapped give black. Equal
            // values count as the first case.
            return request.zDepthEnd >= request.zDepthStart ? kWhite : kBlack;
        case OutputPass::Illumination: return kBlack;
        case OutputPass::WorldPosition:
            return params.Flag(Id::MattePreserveAlpha) ? kTransparent : kBlack;
        default: return kTransparent;
    }
}

/// Chooses the output pass, and switches off what would spoil it.
void ApplyShowChoice(const ParamValues& params, RenderSettings& request) {
    using enum OutputPass;
    const auto show = params.Choice<ShowChoice>(Id::Show);
    // `ZDepthNoAa` has no pass of its own, so it and every choice after it move down by one. If it
    // were choice 5, it would give pass 4, just as choice 4 does. A new entry in either enum has
    // to keep the two in step.
    const OutputPass pass{static_cast<int32_t>(show) - (show >= ShowChoice::ZDepthNoAa ? 1 : 0)};
    request.outputPass = pass;
    request.passBackground = PassBackground(params, request);

    // An average of two depths or positions lies on neither surface.
    if (show == ShowChoice::ZDepthNoAa || pass == WorldPosition) request.multisampleCount = 0;
    // Replaces the FXAA smoothing that ReadOutputTopic stored, which is why that reader has to run
    // earlier.
    if (pass == WorldPosition) request.fxaaSmoothing = params.Truncated(Id::MatteEdgeSmoothing);
    // This and the glow below are only ever switched off here; a setting that the user turned off
    // stays off in every pass.
    request.environmentInBackground &= pass == Composite;
    request.glow.enabled &=
        pass == Composite || pass == Glow || pass == BlendMode || pass == Wireframe;
}

// Counts the lights that need traced shadows and those that need a shadow map. With traced shadows
// and subsurface scattering both on, a spot and a point light that cast shadows give two traced
// lights and one map.
void CountShadowLights(RenderRequest& request) {
    ShadowBlock& shadow = request.shadow;
    if (!shadow.enabled && !request.subsurface.enabled) return;

    // Subsurface scattering reads the maps even when the shadows are traced.
    const bool needsMaps = !shadow.rayTraced || request.subsurface.enabled;
    int shaded = 0;
    for (const SceneLight& light : request.lights) {
        if (light.kind == LightKind::Ambient) continue;
        // Lights without shadows use up places too, so the ninth light that is not ambient ends
        // the count even if it casts one.
        if (++shaded > kShadedLightCount) break;
        if (!light.castsShadows) continue;
        if (shadow.rayTraced) ++shadow.rayTracedLightCount;
        // Point lights never get a map; their shadows can only be traced.
        if (needsMaps && light.kind != LightKind::Point) ++shadow.shadowMapLightCount;
    }
}

// Settings taken through `min` keep a lower value that the user chose, while the others are
// replaced outright.
void LimitToPreview(RenderSettings& request) {
    request.subFrames = std::min(request.subFrames, kPreviewSubFrames);
    request.multisampleCount = std::min(request.multisampleCount, kPreviewMultisamples);
    request.enhancedMultisampling = false;
    request.supersampling = 1;
    request.subsamplePostEffects = false;

    AmbientOcclusionBlock& occlusion = request.ambientOcclusion;
    occlusion.screenSpaceMultisampling = 0;
    occlusion.rayTracedMultisampling = 0;
    occlusion.maskMultisampling = 0;
    // The cap depends on the method: 16 samples become 2 when traced and 8 in screen space.
    occlusion.samples = std::min(occlusion.samples,
                                 occlusion.rayTraced ? kPreviewRtaoSamples : kPreviewSsaoSamples);

    request.shadow.rayTracedSamples = 1;
    request.shadow.rayTracedMultisampling = 0;
    request.shadow.mapSize = kPreviewShadowMapSize;
}

// Runs after LimitToPreview and tightens its result further, so a draft is bound by both.
void LimitToDraft(RenderSettings& request) {
    request.draft = true;
    request.subFrames = 1;
    request.subsurface.enabled = false;
    request.requestBlock.mirrorReflections = false;
    request.requestBlock.sphericalReflections = false;
    request.environmentInBackground = false;
    request.fxaaSmoothing = 0;
    // Occlusion is turned off through its strength; the rest of its block stays as it was.
    request.ambientOcclusion.intensity = 0;
}

}  // namespace

RenderRequest BuildRenderRequest(CommandContext& context) {
    const ParamValues params(context);
    const Float2 downsample = GetDownsample(context);

    RenderRequest request;
    GatherLights(context, request);
    ReadMotionBlur(context, request);
    ReadDepthOfField(params, request);
    ReadRenderTopic(params, downsample, request);
    ReadOutputTopic(params, downsample, request);
    ApplyShowChoice(params, request);
    CountShadowLights(request);

    const auto mode = params.Choice<RenderMode>(Id::RenderMode);
    // Every mode but the full render passes through here, drafts included.
    if (mode != RenderMode::FullRender) LimitToPreview(request);
    if (mode == RenderMode::Draft) LimitToDraft(request);

    // Points are drawn into the supersampled tiles.
    request.pointSize *= static_cast<float>(1 << (request.supersampling - 1));
    return request;
}

}  // namespace voxtrel
