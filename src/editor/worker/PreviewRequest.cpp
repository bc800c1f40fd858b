/*
 * Turns the editor's preview settings and a picture size into a complete render request. The
 * constant blocks hold what is the same for each preview, and MakeDefaults copies them into a
 * fresh request. MakePreviewRequest then brings the camera up to date, fills in the camera and the
 * lights, and writes the user's switches over the defaults, so that order must stay. MakeLights
 * scales, tints and turns the lights of the chosen preset.
 */
#include "editor/worker/PreviewRequest.h"

#include "foundation/math/Color8.h"
#include "render/scene/LightPresets.h"

namespace voxtrel {
namespace {

constexpr Float4 kOpaqueWhite{1, 1, 1, 1};
constexpr float kGamma = 2.2f;
constexpr float kOcclusionIntensity = 4;
/// Lines one pixel wide, the least that stays unbroken: the shader keeps what lies within twice
/// this of an edge. Any wider, and a model of small triangles shows as a shaded surface.
constexpr float kWireframeWidth = 0.25f;

/// The "Basic" rig is too dim for the preview as the effect has it.
constexpr uint64_t kBasicPreset = 7;
// One gain for each of the first three lights of the preset. MakeLights applies them on top of the
// brightness setting.
constexpr float kBasicPresetGains[] = {1.4f, 1.4f, 1.25f};

// Both fog distances equal the far plane in MakeDefaults, so a change to one of the three should
// look at the others. The reflection switches are not here because MakePreviewRequest sets them.
constexpr RequestBlock kEnvironment{
    .exposure = 1,
    .environmentGamma = 1,
    .environmentTint = kOpaqueWhite,
    .fogColor = kOpaqueWhite,
    .fogStart = 2000,
    .fogEnd = 2000,
    .fogFalloff = FogFalloff::Linear,
    .sphericalMapSize = 64,
    .mirrorQuality = MirrorQuality::Normal,
};

// The intensity is left out on purpose of this block: MakePreviewRequest writes it for each
// request, as 4 or 0.
constexpr AmbientOcclusionBlock kOcclusion{
    .color = {0, 0, 0, 1},
    .colorMode = OcclusionColorMode::Color,
    .samples = 36,
    .fxaa = true,
    .radius = 4,
    .cutOff = 0.5f,
    .gamma = 4.46f,
    .matteIntensity = 1,
    .distribution = 9,
    .blurAmount = 2,
    .blurBlend = 0.42f,
    .zThreshold = 6,
    .normalThreshold = 1,
};

/// The preview has no shadows, but scattering reads one light's map.
constexpr ShadowBlock kShadow{
    .mapSize = 1024,
    .samples = 8,
    .blurRadius = 1,
    .gamma = 1,
    .depthBias = 0.00005f,
    .shadowDepth = 50,
    .shadowMapLightCount = 1,
};

constexpr GlowBlock kGlow{
    .threshold = 0.25f,
    .thresholdSoftness = 0.5f,
    .radius = {20, 20},
    .aspectRatio = 1,
    .quality = GlowQuality::High,
    .tint = kOpaqueWhite,
    .saturation = 1,
    .gamma = kGamma,
    .highlightRadius = 1,
};

constexpr SubsurfaceBlock kSubsurface{
    .samples = 8,
    .scattering = 0.004f,
    .lightColorTint = 1,
    .jitter = 1,
    .intensity = 1,
    .absorption = 1,
    .falloff = 1,
    .lightBlending = 1,
    .depthBias = -0.3f,
};

RenderRequest MakeDefaults() {
    RenderRequest request;
    request.nearPlane = 0.01f;
    request.farPlane = 2000;
    request.gamma = request.textureGamma = kGamma;
    request.specularCompression = 1;
    request.multisampleCount = 16;
    request.supersampling = 1;
    request.outputPass = OutputPass::Composite;
    request.compressTextures = true;
    request.wireframeWidth = kWireframeWidth;
    request.pointSize = 1;

    request.requestBlock = kEnvironment;
    request.ambientOcclusion = kOcclusion;
    request.shadow = kShadow;
    request.glow = kGlow;
    request.subsurface = kSubsurface;
    request.matteShadow = {.enabled = true, .opacity = 1};
    request.passMixer = {1, 1, 1, 1, 1, 1, 1, 1};
    return request;
}

std::vector<SceneLight> MakeLights(const PreviewSettings& settings) {
    // The sign is tested before the value becomes unsigned, as a negative number would otherwise
    // turn into a huge preset index. Any negative setting means the preview's own rig, while 0 is
    // a preset like the others.
    const uint64_t preset = settings.lightPreset < 0 ? kPreviewLightPreset : settings.lightPreset;
    const Matrix4 rotation = settings.lightRotation.ToMatrix();

    std::vector<SceneLight> lights = GetLightPreset(preset);
    for (size_t i = 0; i < lights.size(); ++i) {
        SceneLight& light = lights[i];
        // The index test keeps lights beyond the end of the gain table at their preset colour.
        if (preset == kBasicPreset && i < std::size(kBasicPresetGains)) {
            light.color *= kBasicPresetGains[i];
        }
        // Brightness is a percentage: 100 leaves the colour as it is. At 50 the first light of the
        // "Basic" rig ends at 1.4 * 0.5 = 0.7 of its preset colour.
        light.color *= settings.brightness * 0.01f;
        light.position = rotation.TransformPoint(light.position);
        // A pure rotation has no translation, so the direction can go through the point transform
        // and is only turned.
        light.direction = rotation.TransformPoint(light.direction);
    }

    // The key light of the default rig looks along its direction, although it is a point light.
    if (preset == kPreviewLightPreset && !lights.empty()) {
        // The view is computed on a copy that is made a spot, so the light in the list stays a
        // point light. This comes after the loop because the view has to follow the turned
        // position and direction.
        SceneLight beam = lights.front();
        beam.kind = LightKind::Spot;
        lights.front().view = beam.ComputeShadowView();
    }
    return lights;
}

// Maps each channel from 0..255 to 0..1, so 255 gives 1 and 51 gives 0.2. Alpha is kept as the
// fourth component.
Float4 UnpackArgb(uint32_t argb) {
    constexpr float kChannelMax = 255;
    const Color8 color = FromArgb(argb);
    const auto unit = [](uint8_t channel) { return float(channel) / kChannelMax; };
    return {unit(color.r), unit(color.g), unit(color.b), unit(color.a)};
}

}  // namespace

RenderRequest MakePreviewRequest(PreviewSettings settings, Int2 size) {
    const Float2 extent(float(size.x), float(size.y));
    // Must run before the view, projection and eye position are read below. The settings were
    // passed by value, so the caller's camera does not change.
    settings.UpdateCamera(extent);

    RenderRequest request = MakeDefaults();
    request.camera = {.view = settings.view,
                      .projection = settings.projection,
                      .eyePosition = settings.eyePosition,
                      .orthographicZoom = settings.distance,
                      .imageWidth = extent.x,
                      .imageHeight = extent.y};
    request.previewView = settings.currentView;
    request.lights = MakeLights(settings);

    request.passBackground = UnpackArgb(settings.backgroundColor);
    // An orthographic view never shows the environment behind the models, whatever the switch
    // says.
    request.environmentInBackground = settings.environmentBackground && !settings.orthographic;
    request.environmentRotation = Quaternion::FromEuler(settings.environmentRotation);
    // One switch drives both kinds of reflection. These lines write into the block that
    // MakeDefaults filled, so they must come after it.
    request.requestBlock.mirrorReflections = settings.reflections;
    request.requestBlock.sphericalReflections = settings.reflections;
    request.ambientOcclusion.intensity = settings.showAmbientOcclusion ? kOcclusionIntensity : 0;

    request.polygonMode = settings.shading;
    request.previewTextures = settings.draftTextures;
    request.showHiddenMaterials = settings.showHiddenMaterials;
    request.blackDiffuseDefault = settings.blackDiffuseDefault;
    request.grid = settings.grid;

    request.activeTool = settings.tool;
    request.highlightedHandles = settings.activeHandles;
    request.anchorMode = settings.axisLock;
    return request;
}

}  // namespace voxtrel
