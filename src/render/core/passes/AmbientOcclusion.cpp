/*
 * Works out how far ambient light is blocked at each pixel and leaves the result in the occlusion
 * target. RenderAmbientOcclusion picks the source: a constant 1 when the frame shows no occlusion,
 * the ray tracer's image, or a screen-space sum that is gathered in scratch A and then scaled. The
 * result may be blurred along x and y and smoothed by FXAA. These steps reuse scratch A, so its
 * earlier content is lost, and each step must end in the occlusion target before the next one
 * begins.
 */
#include "render/core/passes/AmbientOcclusion.h"

#include <algorithm>

#include "foundation/log/Profiler.h"
#include "render/core/passes/Fxaa.h"
#include "render/gl/ActiveProgram.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"
#include "render/raytracer/RayTracer.h"

namespace voxtrel {
namespace {

constexpr const char* kPlace = "Renderer::createAmbientOcclusion";
constexpr float kMinRadius = 0.01f;
constexpr int kMinBlurRadius = 3;
constexpr int kTapsPerSample = 4;

// For output passes not listed here the occlusion target is cleared to 1 and the computation is
// skipped.
constexpr OutputPass kPassesWithOcclusion[] = {
    OutputPass::Composite, OutputPass::AmbientOcclusion, OutputPass::Glow,
    OutputPass::Shading,   OutputPass::BlendMode,        OutputPass::Wireframe,
};

// The reach that counts depends on the method: the ray distance when tracing, else the
// screen-space radius. A reach of exactly 0.01 still counts as none.
bool IsVisible(const FrameParameters& frame) {
    const AmbientOcclusionBlock& settings = frame.ambientOcclusion;
    const float radius = settings.rayTraced ? settings.rayMaxDistance : settings.radius;
    return settings.intensity > 0.0f && radius > kMinRadius &&
           std::ranges::count(kPassesWithOcclusion, frame.outputPass) > 0;
}

/// Keeps the multisampled normals, when there are any, on a texture unit. The programs read either
/// them or the plain normals from that unit.
class BoundMultisampleNormals {
public:
    // GL keeps a separate binding for each texture type on a unit, so these normals can share the
    // unit with a plain 2D texture.
    BoundMultisampleNormals(const FrameTargets& targets, int unit) : unit_(unit) {
        BindTexture(unit_, GL_TEXTURE_2D_MULTISAMPLE, targets.multisampleNormals.texture.Name());
    }
    ~BoundMultisampleNormals() {
        BindTexture(unit_, GL_TEXTURE_2D_MULTISAMPLE, 0);
        // Leaves unit 0 active, so that later texture calls that do not choose a unit work on that
        // one.
        glActiveTexture(GL_TEXTURE0);
    }

private:
    int unit_;
};

void Trace(const PassContext& pass, RayTracer& rayTracer) {
    const ProfileSection section("RayTraceAO", kPlace, 1752);
    const AmbientOcclusionBlock& settings = pass.frame.ambientOcclusion;
    rayTracer.SetOutputSize({pass.targets.config.width, pass.targets.config.height});
    rayTracer.RenderAO({
        .samplesPerAxis = settings.samples,
        .sampleTable = uint32_t(settings.rayTracedMultisampling),
        .intensity = settings.intensity,
        .maxDistance = settings.rayMaxDistance,
        .bias = settings.rayBias,
        .spread = settings.raySpread,
        .gamma = settings.gamma,
    });
    pass.targets.WritePixels(pass.targets.occlusion.texture, rayTracer.GetResultImage());
    CheckGLError(kPlace, 1802);
}

/// Multisampling doubles the budget, and shares it between the draws.
int SamplesPerDraw(const AmbientOcclusionBlock& settings) {
    const int draws = settings.screenSpaceMultisampling;
    const int share = std::max(settings.samples / std::max(draws, 1), 1);
    const float samples = (draws > 0 ? 2.0f : 1.0f) * float(share);
    return LimitLoopCount(samples * kTapsPerSample) / kTapsPerSample;
}

/// Adds up the occlusion of every sample of the normals in scratch A.
void SumOcclusion(const PassContext& pass) {
    const AmbientOcclusionBlock& settings = pass.frame.ambientOcclusion;
    const int normalSamples = pass.targets.config.normalSamples;

    const ActiveProgram program(normalSamples ? pass.programs.ssaoMultisample : pass.programs.ssao);
    program.Set("invProjectionMatrix", pass.frame.projection.Inverse());
    program.Set("invModelviewMatrix", pass.frame.view.Inverse());
    program.Set("screenSize", pass.Size());
    program.Set("depthInfluence", settings.depthInfluence);
    program.Set("aoFalloffExponent", settings.distribution);
    program.Set("aoContactEnhancement", settings.contactEnhancement);
    program.Set("aoIntensity", settings.intensity * 0.5f);
    program.Set("aoRadius", settings.radius);
    program.Set("aoBias", settings.cutOff * 0.1f);
    program.Set("aoSamples", SamplesPerDraw(settings));

    const BoundMultisampleNormals normals(pass.targets, 0);
    glBlendFunc(GL_ONE, GL_ONE);
    for (int i = 0; i < std::max(normalSamples, 1); ++i) {
        // The first draw runs without blending and overwrites what scratch A held, so no clear is
        // needed. Blending from the second draw on adds to it.
        if (i == 1) glEnable(GL_BLEND);
        program.Set("multipassSampleId", i);
        pass.DrawInto(pass.targets.scratchA, {pass.targets.normals.texture});
    }
    // Left on, blending would add the next pass to its target instead of replacing the content.
    glDisable(GL_BLEND);
}

void ComputeInScreenSpace(const PassContext& pass) {
    SumOcclusion(pass);

    const ActiveProgram program(pass.programs.aoApply);
    program.Set("aoGamma", pass.frame.ambientOcclusion.gamma);
    // Turns the sum into a mean: four draws give a factor of 0.25. The count must match the number
    // of draws in SumOcclusion.
    program.Set("aoMultiplier", 1.0f / float(std::max(pass.targets.config.normalSamples, 1)));
    pass.DrawInto(pass.targets.occlusion, {pass.targets.scratchA.texture});
}

// Each round blurs along x into scratch A and along y into the result, so the result may be the
// occlusion target itself but never scratch A. The first round reads the occlusion target, later
// ones the result so far. A loop count of 2 gives 3 rounds and a samples value of 6.
void BlurInto(const PassContext& pass, const ColorTarget& result) {
    const AmbientOcclusionBlock& settings = pass.frame.ambientOcclusion;
    const FrameTargets& targets = pass.targets;
    const int passes = LimitLoopCount(settings.blurAmount) + 1;

    const ActiveProgram program(targets.config.normalSamples ? pass.programs.ssaoBlurMultisample
                                                             : pass.programs.ssaoBlur);
    program.Set("screenSize", pass.Size());
    program.Set("samples", passes + kMinBlurRadius);
    program.Set("depthThreshold", settings.zThreshold);
    program.Set("normalThreshold", settings.normalThreshold);
    program.Set("darken", settings.darkenPass);
    program.Set("multiSampleCount", std::max(settings.maskMultisampling, 1));

    // Unit 1, because the normals come second in the texture lists of the draws below.
    const BoundMultisampleNormals normals(targets, 1);
    for (int i = 0; i < passes; ++i) {
        const ColorTarget& source = i == 0 ? targets.occlusion : result;
        program.Set("blurDirection", Float2{pass.TexelSize().x, 0.0f});
        pass.DrawInto(targets.scratchA, {source.texture, targets.normals.texture});
        program.Set("blurDirection", Float2{0.0f, pass.TexelSize().y});
        pass.DrawInto(result, {targets.scratchA.texture, targets.normals.texture});
    }
}

void Blur(const PassContext& pass) {
    const float unblurredShare = pass.frame.ambientOcclusion.blurBlend;
    if (pass.frame.ambientOcclusion.blurAmount <= 0.0f || unblurredShare >= 1.0f) return;
    if (unblurredShare <= 0.0f) return BlurInto(pass, pass.targets.occlusion);

    // The blend needs the unblurred picture intact, so the blur goes to a target of its own. An
    // unblurred share of 0.25 lays the blurred picture over it with a weight of 0.75.
    BlurInto(pass, pass.targets.blurredOcclusion);
    const ActiveProgram program(pass.programs.copy);
    pass.BlendWithWeight(1.0f - unblurredShare);
    pass.DrawInto(pass.targets.occlusion, {pass.targets.blurredOcclusion.texture});
    glDisable(GL_BLEND);
}

}  // namespace

void RenderAmbientOcclusion(const PassContext& pass, RayTracer* rayTracer) {
    if (!IsVisible(pass.frame)) {
        constexpr float kUnoccluded[] = {1, 1, 1, 1};
        pass.targets.occlusion.Bind();
        // Clears the bound target to 1 without changing the clear color that other passes set.
        // Skipping it would leave the occlusion of an earlier sample in place.
        glClearBufferfv(GL_COLOR, 0, kUnoccluded);
        return;
    }

    CheckGLError(kPlace, 1748);
    // When ray tracing is asked for but no tracer is given, the screen-space method takes over.
    if (pass.frame.ambientOcclusion.rayTraced && rayTracer) {
        Trace(pass, *rayTracer);
    } else {
        ComputeInScreenSpace(pass);
    }
    Blur(pass);
    if (pass.frame.ambientOcclusion.fxaa) {
        ApplyFxaa(pass, pass.targets.occlusion, pass.targets.scratchA);
        CheckGLError(kPlace, 2028);
    }
}

}  // namespace voxtrel
