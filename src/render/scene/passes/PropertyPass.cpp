/*
 * Fills the per-pixel surface data that later steps read, from the request's own camera and at
 * plain frame size. The surface draw comes first, glow values and multisampled normals follow when
 * they are wanted, and the ambient occlusion is computed last because it needs the results.
 */
#include "render/scene/passes/PropertyPass.h"

#include "render/gl/GL.h"
#include "render/scene/passes/SampleContext.h"

namespace voxtrel {

bool NeedsProperties(const Renderer& renderer) {
    const FrameParameters& frame = renderer.frame;
    return frame.ambientOcclusion.intensity > 0 || frame.glow.enabled ||
           frame.dofPass != DofPass::None || frame.outputPass == OutputPass::WorldPosition ||
           renderer.picking;
}

namespace {

void DrawProperties(const SampleContext& sample, MaterialPass pass) {
    sample.manager.SetPass(pass);
    // Only the Property pass restarts the table, so the glow draw leaves the entries of the
    // surface draw in place.
    if (pass == MaterialPass::Property) sample.drawer.pickingTable.clear();
    sample.Draw(
        {.cameraVisibilityFilter = !sample.request.showHiddenMaterials, .blendColorAlpha = true});
}

void RenderGlowValues(const SampleContext& sample) {
    sample.renderer.startPropertyPass(/*surfaces=*/false);
    glEnable(GL_BLEND);
    // With a constant of 1 the colour factors are 1 and 0, so a value replaces the one beneath it;
    // a constant of 0.25 would keep three quarters of the old one. Alpha is replaced whatever the
    // constant.
    glBlendFuncSeparate(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, GL_ONE, GL_ZERO);
    glBlendColor(1, 1, 1, 1);
    DrawProperties(sample, MaterialPass::GlowProperty);
    glDisable(GL_BLEND);
}

void RenderMultisampledNormals(const SampleContext& sample) {
    sample.renderer.startAAPropertyPass();
    glEnable(GL_MULTISAMPLE);
    DrawProperties(sample, MaterialPass::Property);
    glDisable(GL_MULTISAMPLE);
}

}  // namespace

void RenderPropertyPasses(const SampleContext& sample) {
    Renderer& renderer = sample.renderer;
    if (!NeedsProperties(renderer)) return;

    // These targets are never supersampled, so lines keep their plain width.
    ShaderState::RenderState& state = sample.manager.shaderState.renderState;
    state.wireframeSupersample = false;
    sample.SetCamera(Camera::Of(sample.request));
    SetViewport(sample.FrameSize());

    renderer.startPropertyPass(/*surfaces=*/true);
    DrawProperties(sample, MaterialPass::Property);
    if (sample.request.glow.enabled) RenderGlowValues(sample);
    if (renderer.GetTargets().config.normalSamples > 0) RenderMultisampledNormals(sample);

    // This state is shared with passes that may supersample, so the flag has to be set again on
    // the way out.
    state.wireframeSupersample = true;
    renderer.createAmbientOcclusion();
}

}  // namespace voxtrel
