/*
 * Adds a glow to a picture by extracting its bright parts, blurring them and compositing them over
 * it. ApplyPostGlow does this once for the main glow and, if wanted, again for a tighter selection
 * of highlights. Every extraction passes through the sample target, which each new one overwrites,
 * while `result` serves as scratch for the blurs until the composite fills it. The picture must
 * therefore be in neither of them.
 */
#include "render/core/passes/Glow.h"

#include <algorithm>

#include "render/core/passes/GpuDepthOfField.h"
#include "render/gl/ActiveProgram.h"
#include "render/gl/GLError.h"

namespace voxtrel {
namespace {

constexpr const char* kPlace = "Renderer::applyPostGlow";
constexpr float kMinAspectRatio = 0.01f;
constexpr float kDiffractionSpreadScale = 0.004f;

// The numbers go to the composite shader as they are, so they have to stay in step with it.
enum class TransferMode { Add = 0, GlowOnly = 1, AddBehind = 2 };

TransferMode ChooseTransferMode(const FrameParameters& frame) {
    // Background glow wins even when the frame asks for the glow alone.
    if (frame.backgroundGlow) return TransferMode::AddBehind;
    return frame.outputPass == OutputPass::Glow ? TransferMode::GlowOnly : TransferMode::Add;
}

/// A blurred picture must glow where its light has spread to, not only where the object is.
const GLTexture& MatchDepthOfField(const PassContext& pass, const GLTexture& glowValues) {
    const DofPass dof = pass.frame.dofPass;
    // Every other kind of blur is matched, including those that ApplyGpuDepthOfField has no
    // program for.
    if (dof == DofPass::None || dof == DofPass::FocusIndicator) return glowValues;

    DefocusGlowValues(pass, glowValues);
    // The blurred values cannot stay in the sample target, since Extract draws there while reading
    // them. The copy replaces the target's unblurred glow values for later readers as well.
    pass.targets.Copy(pass.targets.sample, pass.targets.glowValues);
    CheckGLError(kPlace, 2734);
    return pass.targets.glowValues.texture;
}

/// Writes what glows in `source` into the sample target.
void Extract(const PassContext& pass, const GLTexture& source, const GLTexture& glowValues,
             float threshold, float softness) {
    const ActiveProgram program(pass.programs.glowExtract);
    program.Set("thresholdLow", threshold);
    program.Set("thresholdSoftness", softness);
    program.Set("extractionMode", pass.frame.glow.source);
    pass.DrawInto(pass.targets.sample, {source, glowValues});
}

/// Blurs the sample target into `result`. The radii are in percent of half the frame's width.
void Blur(const PassContext& pass, Float2 radius, const ColorTarget& scratch,
          const ColorTarget& result) {
    const GlowBlock& glow = pass.frame.glow;
    // Only one axis is ever stretched: a ratio of 2 doubles the horizontal radius, a ratio of 0.5
    // doubles the vertical one. The lower limit keeps a ratio of 0 from dividing by zero and holds
    // the stretch to a factor of 100.
    if (glow.aspectRatio > 1.0f) {
        radius.x *= glow.aspectRatio;
    } else {
        radius.y /= std::max(glow.aspectRatio, kMinAspectRatio);
    }

    const ActiveProgram program(pass.programs.gaussianBlur);
    program.Set("texelSize", pass.TexelSize());
    program.Set("sampleIterator", glow.quality == GlowQuality::Low ? 2 : 1);
    const auto blurAlong = [&](Float2 direction, float percent, const ColorTarget& from,
                               const ColorTarget& to) {
        program.Set("blurDirection", direction);
        // Both directions are measured against the width, so equal radii give equal sample counts.
        // At 1920 pixels, 10 percent makes 1920 * 0.5 * 10 * 0.01 = 96.
        program.Set("samples", LimitLoopCount(pass.Size().x * 0.5f * percent * 0.01f));
        pass.DrawInto(to, {from.texture});
    };
    // The second direction reads what the first wrote, so `scratch` and `result` must be different
    // targets. The sample target itself is left as it was.
    blurAlong({0.0f, 1.0f}, radius.y, pass.targets.sample, scratch);
    blurAlong({1.0f, 0.0f}, radius.x, scratch, result);
    CheckGLError(kPlace, 2889);
}

void Composite(const PassContext& pass, const ColorTarget& result, PassContext::Inputs inputs) {
    const GlowBlock& glow = pass.frame.glow;
    const ActiveProgram program(pass.programs.glowComposite);
    program.Set("intensity", glow.intensity);
    program.Set("highlightIntensity", glow.highlightIntensity);
    program.Set("gamma", glow.gamma);
    program.Set("chromaticDiffractionIntensity", glow.diffractionIntensity);
    program.Set("chromaticDiffractionSpread", glow.diffractionSpread * kDiffractionSpreadScale);
    program.Set("saturation", glow.saturation);
    program.Set("color", pass.ToLinear(glow.tint));
    program.Set("colorMode", glow.tintMode);
    program.Set("alphaBoost", glow.alphaBoost);
    program.Set("transferMode", ChooseTransferMode(pass.frame));
    // The order of the inputs sets their texture units: picture, main glow, highlights.
    pass.DrawInto(result, inputs);
}

}  // namespace

bool ShowsGlow(const FrameParameters& frame) {
    return frame.glow.enabled &&
           (frame.outputPass == OutputPass::Composite || frame.outputPass == OutputPass::Glow);
}

void ApplyPostGlow(const PassContext& pass, const GLTexture& source, const GLTexture& glowValues,
                   const ColorTarget& result) {
    const GlowBlock& glow = pass.frame.glow;
    const ColorTarget& mainGlow = pass.targets.normals;
    const ColorTarget& highlightGlow = pass.targets.idAndPosition;
    // This has to come first, as the defocusing reads positions from the target that soon receives
    // the highlights.
    const GLTexture& values = MatchDepthOfField(pass, glowValues);

    // The highlights are picked out of what glows, not out of the picture.
    Extract(pass, source, values, glow.threshold, glow.thresholdSoftness);
    // Kept aside because the next Extract overwrites the sample target.
    pass.targets.Copy(pass.targets.sample, highlightGlow);
    CheckGLError(kPlace, 2824);
    Blur(pass, glow.radius, result, mainGlow);

    // At no intensity the composite takes nothing from them, whatever their target holds.
    if (glow.highlightIntensity > 0.0f) {
        Extract(pass, highlightGlow.texture, values, glow.highlightThreshold,
                glow.highlightThresholdSoftness);
        // By now the extracted highlights are in the sample target, so their blurred form can
        // replace the unblurred glow they were picked from.
        Blur(pass, {glow.highlightRadius, glow.highlightRadius}, result, highlightGlow);
    }
    Composite(pass, result, {source, mainGlow.texture, highlightGlow.texture});
}

}  // namespace voxtrel
