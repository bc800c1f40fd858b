/*
 * Blurs a texture in a shader, guided by the positions of the frame and a second, lens camera.
 * DrawDefocused sets up the chosen program and writes into the sample target, so its source must
 * be another texture. The picture is copied back into place afterwards, whereas glow values are
 * left in the sample target for the caller to fetch.
 */
#include "render/core/passes/GpuDepthOfField.h"

#include "render/gl/ActiveProgram.h"

namespace voxtrel {
namespace {

constexpr float kGlowSamples = 256.0f;

// Returns null for kinds that have no shader here, which ApplyGpuDepthOfField takes as nothing to
// do. A legacy driver changes the choice only for the preview and continuous blurs.
const GLProgram* ChooseProgram(const PassContext& pass, DofPass kind) {
    const PostPrograms& programs = pass.programs;
    const bool unrolled = pass.frame.legacyDriver;
    switch (kind) {
        case DofPass::PreviewBlur:
            return unrolled ? &programs.dofPreviewUnrolled : &programs.dofPreview;
        case DofPass::ContinuousBlur:
            return unrolled ? &programs.dofContinuousUnrolled : &programs.dofContinuous;
        case DofPass::GpuPixelBlur: return &programs.dofGather;
        case DofPass::FocusIndicator: return &programs.dofFocus;
        default: return nullptr;
    }
}

void DrawDefocused(const PassContext& pass, const GLProgram& blur, const GLTexture& source,
                   float samples) {
    const DepthOfFieldBlock& lens = pass.frame.dof;
    const ActiveProgram program(blur);
    program.Set("texelSize", pass.TexelSize());
    program.Set("projectionMatrix", pass.frame.projection);
    program.Set("invViewMatrix", pass.frame.view.Inverse());
    program.Set("dofProjectionMatrix", lens.projection);
    program.Set("dofViewMatrix", lens.view);
    program.Set("dofSpacing", lens.spread);
    program.Set("downsample", lens.downsample);
    program.Set("depthThreshold", lens.depthThreshold);
    // The count is limited as a whole number, then cast back so that it is set as a float uniform.
    program.Set("samples", float(LimitLoopCount(samples)));
    pass.DrawInto(pass.targets.sample, {source, pass.targets.idAndPosition.texture});
}

}  // namespace

void ApplyGpuDepthOfField(const PassContext& pass, const ColorTarget& picture) {
    const GLProgram* program = ChooseProgram(pass, pass.frame.dofPass);
    if (!program || pass.frame.outputPass == OutputPass::Focus) return;
    DrawDefocused(pass, *program, picture.texture, float(pass.frame.dof.previewSamples));
    pass.targets.Copy(pass.targets.sample, picture);
}

void DefocusGlowValues(const PassContext& pass, const GLTexture& glowValues) {
    // ContinuousBlur has a program with or without a legacy driver, so the pointer is never null.
    // The glow uses this blur and a fixed sample count whichever kind the picture has.
    DrawDefocused(pass, *ChooseProgram(pass, DofPass::ContinuousBlur), glowValues, kGlowSamples);
}

}  // namespace voxtrel
