/*
 * Draws the scene for one camera, tile by tile, and hands the renderer up to four layers per tile.
 * RenderImage() chooses the material pass and binds the shadow inputs once, then cuts the frame
 * into tiles; RenderImagePass() repeats start, draw and store for each layer. The base layer has
 * to come first: its depth hides what lies behind solid surfaces in the Add and Screen layers, and
 * its draw reports which of these two are needed at all.
 */
#include "render/scene/passes/ImagePass.h"

#include <algorithm>

#include "render/gl/GL.h"
#include "render/gl/GLTextures.h"
#include "render/scene/overlays/PreviewOverlays.h"

namespace voxtrel {
namespace {

constexpr int32_t kMaxSupersamplingLevel = 4;
constexpr Float4 kWhite{1, 1, 1, 1};
constexpr Float4 kBlack{0, 0, 0, 1};

/// How the image pass draws one choice of "Show".
struct OutputStyle {
    OutputPass output;
    MaterialPass pass;
    bool isData = false;  ///< Its values cannot be blended, so all surfaces are drawn as solid.
    Float4 background{};
};

// GetStyle() falls back to the first entry for an output that is not listed, so Composite has to
// stay first.
constexpr OutputStyle kOutputStyles[] = {
    {OutputPass::Composite, MaterialPass::Composite},
    {OutputPass::ZDepth, MaterialPass::Depth, true},
    {OutputPass::Normals, MaterialPass::Normals, true},
    {OutputPass::AmbientOcclusion, MaterialPass::AmbientOcclusion, true, kWhite},
    {OutputPass::Diffuse, MaterialPass::Diffuse},
    {OutputPass::Specular, MaterialPass::Specular},
    {OutputPass::Refraction, MaterialPass::Refraction},
    {OutputPass::Reflection, MaterialPass::Reflection},
    {OutputPass::Lighting, MaterialPass::Lighting},
    {OutputPass::Illumination, MaterialPass::Illumination},
    {OutputPass::Focus, MaterialPass::Focus, true},
    {OutputPass::Glow, MaterialPass::Composite},
    {OutputPass::WorldPosition, MaterialPass::WorldPosition, true},
    {OutputPass::Shadows, MaterialPass::Shadows, false, kWhite},
    {OutputPass::Subsurface, MaterialPass::SubSurface},
    {OutputPass::Shading, MaterialPass::Shading},
    {OutputPass::BlendMode, MaterialPass::Composite},
    {OutputPass::Wireframe, MaterialPass::Composite, false, kBlack},
    {OutputPass::DynamicReflection, MaterialPass::DynamicReflection},
};

const OutputStyle& GetStyle(OutputPass output) {
    const auto found = std::ranges::find(kOutputStyles, output, &OutputStyle::output);
    return found != std::end(kOutputStyles) ? *found : kOutputStyles[0];
}

MaterialPass SelectShadingPass(const RenderSettings& request) {
    const MaterialPass pass = GetStyle(request.outputPass).pass;
    // Glow, BlendMode and Wireframe also map to the Composite pass, so a draft replaces theirs
    // too, while the other outputs keep their own pass.
    return pass == MaterialPass::Composite && request.draft ? MaterialPass::Draft : pass;
}

}  // namespace

void ImagePass::RenderImage(const Camera& camera) const {
    sample_.manager.SetPass(SelectShadingPass(sample_.request));
    BindShadowsAndOcclusion();

    // Each tile shows exactly its own pixels, so tiles of unequal size still meet without a seam.
    const Int2 size = sample_.FrameSize();
    // Levels 1, 2, 3 and 4 give 1, 2, 4 and 8 tiles per side.
    const int32_t n =
        1 << (std::clamp(sample_.request.supersampling, 1, kMaxSupersamplingLevel) - 1);
    PixelRect tile;
    for (int32_t row = 0; row < n; ++row, tile.y += tile.height) {
        // Divides what is left by the rows still to come: a height of 10 in 4 rows gives 2, 2, 3
        // and 3. A frame with fewer pixels than rows gets some empty tiles, which are skipped
        // below.
        tile.height = (size.y - tile.y) / (n - row);
        tile.x = 0;
        for (int32_t column = 0; column < n; ++column, tile.x += tile.width) {
            tile.width = (size.x - tile.x) / (n - column);
            if (tile.width > 0 && tile.height > 0) RenderImagePass(camera, {tile, n});
        }
    }
}

void ImagePass::BindShadowsAndOcclusion() const {
    const FrameTargets& targets = sample_.renderer.GetTargets();
    BindTexture(kShadowMapUnit, GL_TEXTURE_2D_ARRAY, targets.shadowMaps.Name());
    BindTexture(kShadowRayUnit, GL_TEXTURE_2D_ARRAY, targets.rayTracedShadows.Name());
    BindTexture(kShadowCubeUnit, GL_TEXTURE_2D_ARRAY, targets.cubeShadows.Name());
    BindTexture(kAmbientOcclusionUnit, GL_TEXTURE_2D, targets.occlusion.texture.Name());
    glActiveTexture(GL_TEXTURE0);

    // A draft has made none of them, and two exist only for the pixels of the request's own camera.
    const bool made = !sample_.request.draft;
    const bool ownCamera = !sample_.request.equirectangular;
    ShaderState::RenderState& state = sample_.manager.shaderState.renderState;
    // Shadow maps are drawn from the lights, so they also serve the cube faces of a 360-degree
    // picture.
    state.shadowMaps = made;
    state.ambientOcclusion = made && ownCamera;
    state.rayTracedShadows = made && ownCamera && targets.rayTracedShadows;
}

void ImagePass::RenderImagePass(const Camera& camera, const Tile& tile) const {
    const RenderRequest& request = sample_.request;
    const Int2 size = sample_.FrameSize();
    const PixelRect& area = tile.rectangle;
    // For a tile at (400, 0) of an 800 x 600 frame with n = 2, the last two arguments are (0.5,
    // 0.5) and (400, 0).
    sample_.manager.SetTransformBlock(
        camera.view, ProjectionOfTile(camera.projection, area, size), camera.eye,
        {float(area.width) / size.x, float(area.height) / size.y}, {float(area.x), float(area.y)});

    const OutputStyle& style = GetStyle(request.outputPass);
    const DrawOptions options{.phase = style.isData ? DrawPhase::Everything : DrawPhase::Opaque,
                              .passMask = kShowMirrors | kShowSphericals,
                              .cameraVisibilityFilter = !request.showHiddenMaterials};
    StartLayer(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, style.background);
    const DrawPhases deferred = DrawBaseLayer(options);
    StoreLayer(tile, ImageLayer::Base);

    // The later layers keep the depth of the first.
    for (const auto& [phase, layer] : {std::pair(DrawPhase::AddLayer, ImageLayer::Add),
                                       std::pair(DrawPhase::ScreenLayer, ImageLayer::Screen)}) {
        if (!deferred.Has(phase)) continue;
        // Clearing the depth as well would let Add and Screen surfaces show through solid ones in
        // front of them.
        StartLayer(GL_COLOR_BUFFER_BIT);
        sample_.DrawBlended(phase, options);
        StoreLayer(tile, layer);
    }

    if (request.grid || request.gizmo || !request.previewBoxes.empty()) {
        StartLayer(GL_COLOR_BUFFER_BIT);
        overlays_.DrawOverlayLayer(sample_);
        StoreLayer(tile, ImageLayer::Overlay);
    }
}

DrawPhases ImagePass::DrawBaseLayer(const DrawOptions& options) const {
    const RenderRequest& request = sample_.request;
    // The colour mask leaves depth writes alone, so the BlendMode output gets a base layer without
    // surface colours whose depth still hides parts of Add and Screen.
    SetColorWrites(request.outputPass != OutputPass::BlendMode);
    const DrawPhases deferred = sample_.Draw(options);
    if (request.environmentInBackground) overlays_.DrawEnvironmentBackground(sample_);
    // Translucent surfaces mix with what is already there, so the solid ones and the environment
    // have to be drawn before them.
    if (deferred.Has(DrawPhase::Translucent)) sample_.DrawBlended(DrawPhase::Translucent, options);
    if (request.grid) overlays_.DrawGuideGrid(sample_);
    // glClear obeys the colour mask, so the next layer could not be cleared with writes still off.
    SetColorWrites(true);
    return deferred;
}

void ImagePass::StartLayer(uint32_t clearedBuffers, Float4 clearColor) const {
    sample_.renderer.startImagePass();
    // This is the whole frame even for a tile: the tile's own projection fills the frame, and
    // storing shrinks the result.
    SetViewport(sample_.FrameSize());
    glEnable(GL_MULTISAMPLE);
    ClearTarget(clearedBuffers, clearColor);
}

void ImagePass::StoreLayer(const Tile& tile, ImageLayer layer) const {
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_MULTISAMPLE);
    sample_.renderer.storeImageResult(tile.rectangle, tile.supersampling, layer);
}

}  // namespace voxtrel
