/*
 * Carries a rendered layer from the image framebuffer to a picture that can be shown.
 * StoreImageLayer gathers the layers in the sample target, FinishSample moves the picture to
 * scratch A and works on it there, AccumulateSample averages a colour with earlier ones, and
 * DrawFinalBlend draws into whatever the caller has bound. FinishSample uses the sample target as
 * working space, so the layers have to be stored before it runs.
 */
#include "render/core/passes/Compositing.h"

#include "render/core/passes/ClipMatte.h"
#include "render/core/passes/Fxaa.h"
#include "render/core/passes/GpuDepthOfField.h"
#include "render/gl/ActiveProgram.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"

namespace voxtrel {
namespace {

constexpr const char* kStorePlace = "Renderer::storeImageResult";
constexpr const char* kBlendPlace = "Renderer::BlendToFinal";

// The source factor is one throughout, so a layer laid over by its alpha has to arrive
// premultiplied. Drawing 0.5 onto 0.5, Add gives 1 and Screen gives 0.5 + 0.5 * 0.5 = 0.75. Base
// relies on blending being off already and overwrites.
void SetLayerBlending(ImageLayer layer) {
    if (layer == ImageLayer::Base) return;
    const GLenum kept = layer == ImageLayer::Add      ? GL_ONE
                        : layer == ImageLayer::Screen ? GL_ONE_MINUS_SRC_COLOR
                                                      : GL_ONE_MINUS_SRC_ALPHA;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, kept, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

bool ShowsData(OutputPass output) {
    return output == OutputPass::ZDepth || output == OutputPass::Normals ||
           output == OutputPass::Focus || output == OutputPass::WorldPosition;
}

}  // namespace

void StoreImageLayer(const PassContext& pass, const PixelRect& rectangle, int32_t supersampling,
                     ImageLayer layer) {
    const FrameTargets& targets = pass.targets;
    CheckGLError(kStorePlace, 3174);
    // Only an unscaled base layer can be copied straight across; anything else needs the shader to
    // shrink or combine it.
    const bool direct = supersampling == 1 && layer == ImageLayer::Base;
    targets.Copy(targets.image, direct ? targets.sample : targets.scratchA);
    CheckGLError(kStorePlace, 3190);
    if (direct) return;

    const ActiveProgram program(pass.programs.sampleResolve);
    program.Set("gamma", 1.0f / pass.frame.gamma);
    // For the shader an overlay is a base layer; only the blend factors set below tell them apart.
    program.Set("blendMode", layer == ImageLayer::Overlay ? ImageLayer::Base : layer);
    program.Set("texelSize", pass.TexelSize());
    program.Set("numSamples", supersampling);

    BindDrawTargets({targets.sample, targets.secondSample});
    SetLayerBlending(layer);
    glViewport(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
    pass.Draw({targets.scratchA.texture, targets.scratchB.texture});
    glViewport(0, 0, targets.config.width, targets.config.height);
    glDisable(GL_BLEND);
}

// After the first step the picture lives in scratch A, which frees the sample target to be the
// scratch of each FXAA turn and of the lens blur.
void FinishSample(const PassContext& pass) {
    const FrameTargets& targets = pass.targets;
    CheckGLError(kBlendPlace, 2240);
    if (pass.frame.outputPass == OutputPass::WorldPosition) {
        DrawClipMatte(pass, targets.sample.texture, targets.scratchA);
    } else {
        targets.Copy(targets.sample, targets.scratchA);
    }
    for (int i = 0; i < pass.frame.fxaaPasses; ++i) {
        ApplyFxaa(pass, targets.scratchA, targets.sample);
        CheckGLError(kBlendPlace, 2372);
    }
    ApplyGpuDepthOfField(pass, targets.scratchA);
    CheckGLError(kBlendPlace, 2467);
}

// Weights of 1, 1/2 and 1/3 for three samples give their plain mean: 3, 6 and 9 lead to 3, then
// 4.5, then 9/3 + 4.5 * 2/3 = 6. A weight of 1 replaces what the targets held.
void AccumulateSample(const PassContext& pass, const GLTexture& color, float weight) {
    const ActiveProgram program(pass.programs.copyColorProperty);
    BindDrawTargets({pass.targets.accumulatedColor, pass.targets.accumulatedGlow});
    pass.BlendWithWeight(weight);
    pass.Draw({color, pass.targets.glowValues.texture});
    glDisable(GL_BLEND);
    CheckGLError(kBlendPlace, 2540);
}

void DrawFinalBlend(const PassContext& pass, const GLTexture& source,
                    const FinalBlendOptions& options) {
    const FrameParameters& frame = pass.frame;
    const ActiveProgram program(pass.programs.finalBlend);
    program.Set("bgColor", pass.ToLinear(frame.background));
    program.Set("invertOrder", options.alphaFirst);
    // The float literals pick the overload that calls glUniform1f; GL rejects an integer set on a
    // float uniform.
    program.Set("invertY", options.flipVertically ? 1.0f : 0.0f);
    program.Set("gammaCorrect", !ShowsData(frame.outputPass));
    program.Set("gamma", 1.0f / frame.gamma);
    program.Set("highlightCompression",
                options.compressHighlights ? frame.highlightCompression : 0.0f);
    pass.Draw({source});
}

}  // namespace voxtrel
