// The steps of a frame, in the order in which they are called.

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/log/Profiler.h"
#include "platform/system/Process.h"
#include "render/core/HostPixels.h"
#include "render/core/Renderer.h"
#include "render/core/passes/AmbientOcclusion.h"
#include "render/core/passes/Compositing.h"
#include "render/core/passes/CpuDepthOfField.h"
#include "render/core/passes/Glow.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/raytracer/RayTracer.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

constexpr const char* kEndPlace = "Renderer::EndRender";

/// How far away a parallel light is traced from.
constexpr float kParallelLightDistance = 50000.0f;

// Acts on whichever framebuffer is bound, so callers bind their targets first. Alpha goes to 0 as
// well, which leaves pixels that no surface covers at zero throughout.
void ClearColorAndDepth() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Clears the depth of the bound framebuffer, so the shadow framebuffer must be bound, with its
// layer attached, beforehand.
void ClearShadowMap() {
    glClear(GL_DEPTH_BUFFER_BIT);
    CheckGLError("Renderer::startShadowPass", 3316);
}

// The limit must not be negative, as std::clamp needs its lower bound to be no greater than its
// upper one. A limit of 0 turns both kinds of multisampling off.
void LimitOcclusionSamples(AmbientOcclusionBlock& settings, int32_t limit) {
    settings.screenSpaceMultisampling = std::clamp(settings.screenSpaceMultisampling, 0, limit);
    settings.maskMultisampling = std::clamp(settings.maskMultisampling, 0, limit);
}

}  // namespace

// Occlusion that is ray traced, has no intensity or lacks device support gets a limit of 0, so
// WantedTargets asks for no multisampled normals.
void Renderer::SetRenderSettings(const AmbientOcclusionBlock& block) {
    frame.ambientOcclusion = block;
    const bool usable =
        !block.rayTraced && block.intensity > 0.0f && device_.hasMultisampleTextures;
    LimitOcclusionSamples(frame.ambientOcclusion, usable ? device_.maxTextureSamples : 0);
}

// Counts outside the device's range are pulled in rather than refused: -1 becomes 0, and 16
// becomes 8 where the device allows 8.
void Renderer::SetPreviewSampleCount(int32_t count) {
    frame.sampleCount = std::clamp(count, 0, device_.maxSamples);
}

void Renderer::SetFrameSettings(const RenderSettings& request) {
    SetRequestBlock(request.requestBlock);
    SetRenderSettings(request.ambientOcclusion);
    SetPreviewSampleCount(request.multisampleCount);
    SetAuxVectorBlock(request.shadow);
}

// Runs before WantedTargets, which reads the settings trimmed here. The image's sample count comes
// first because the occlusion counts are held to it: with 4 image samples, 8 normal samples become
// 4.
void Renderer::FitSettingsToDevice() {
    SetPreviewSampleCount(frame.sampleCount);

    // The multisampled normals have as many samples as the image, and cannot have none.
    LimitOcclusionSamples(frame.ambientOcclusion, frame.sampleCount);
    // With the shadows switched off, WantedTargets asks for no ray-traced layers, and
    // RenderRaytraceShadow then returns at its range check.
    if (frame.shadow.rayTraced && !GetUsableRayTracer()) frame.shadow.enabled = false;
}

// CreateFrameBuffer compares this result with the existing set, so a setting that changes what
// must be allocated has to show up here, or the old targets are kept. Both occlusion steps share
// one set of multisampled normals, sized for the larger count: 4 and 8 give 8.
TargetConfig Renderer::WantedTargets() const {
    const ShadowBlock& shadow = frame.shadow;
    const RequestBlock& environment = frame.requestBlock;
    return {
        .width = output.frameWidth,
        .height = output.frameHeight,
        .samples = frame.sampleCount,
        .normalSamples = std::max(frame.ambientOcclusion.screenSpaceMultisampling,
                                  frame.ambientOcclusion.maskMultisampling),
        .rayTracedShadowLayers =
            shadow.enabled && shadow.rayTraced ? shadow.rayTracedLightCount : 0,
        .shadowMapSize = shadow.mapSize,
        .shadowMapLayers = shadow.shadowMapLightCount,
        .cubeShadowCount = shadow.cubeMapLightCount,
        .reflections = environment.mirrorReflections || environment.sphericalReflections,
        .sphericalMapSize = environment.sphericalReflections ? environment.sphericalMapSize : 0,
        .picking = picking,
    };
}

/// The device's memory where its driver tells; else the targets are in main memory, as those of
/// a software renderer are. The old set goes before the new one is made. What the driver takes as
/// it draws into them is weighed before the first sample, when its triangles are known.
uint64_t Renderer::GetMemoryForTargets() const {
    constexpr int kMegabyteShift = 20;
    // The total is in megabytes. The cast comes before the shift, as 4096 << 20 is 4294967296, one
    // more than 32 bits can hold.
    if (memory_.total > 0) return uint64_t(memory_.total) << kMegabyteShift;
    // The memory of the present set counts as free, since CreateFrameBuffer deletes it before
    // making the next one.
    const uint64_t held = targets_.Exist() ? targets_.config.CountBytes() : 0;
    return platform::GetAvailableMemoryBytes() + held;
}

bool Renderer::FrameFits(const FrameWork& work) {
    const std::optional<Shortfall> shortfall = driverWork_.Weigh(WantedTargets(), work);
    // Taken and cleared in one step, whatever the outcome, so that a shortfall does not carry over
    // to the next call.
    const std::optional<Shortfall> tracerShortfall = std::exchange(tracerShortfall_, std::nullopt);
    // A shortfall found by driverWork_ fails the frame and leaves a message. One of the tracer
    // alone costs just the tracer, and the frame goes on.
    if (shortfall) {
        frameShortfall_ = DescribeFrameShortfall(*shortfall, driverWork_.GetWork());
        return false;
    }
    if (tracerShortfall) LeaveOutRayTracer(*tracerShortfall);
    return true;
}

// Returns true when targets that match the settings exist, whether kept or newly made. On false,
// targetsLackedMemory_ tells a lack of memory from the other causes, which is why it is reset
// before the first return.
bool Renderer::CreateFrameBuffer() {
    targetsLackedMemory_ = false;
    if (CheckGLError("Renderer::CreateFrameBuffer", 1164)) return false;

    FitSettingsToDevice();
    const TargetConfig wanted = WantedTargets();
    if (targets_.Exist() && targets_.config == wanted) return true;

    // The shorter side catches a zero or negative size, the longer one a size beyond the device's
    // limit.
    const auto [shortSide, longSide] = std::minmax(wanted.width, wanted.height);
    if (shortSide < 1 || longSide > device_.maxTextureSize) return false;
    // A driver may promise memory that it cannot give, and fail on first use.
    if (wanted.CountBytes() > GetMemoryForTargets()) {
        targetsLackedMemory_ = true;
        return false;
    }

    // The old ones go first: two sets may not fit side by side.
    DeleteFrameBuffers();
    targets_ = FrameTargets::Create(wanted);
    targetsLackedMemory_ = targets_.ranOutOfMemory;
    return targets_.Exist();
}

void Renderer::DeleteFrameBuffers() {
    targets_ = {};
}

// Must come before the passes of a frame, as it drops the findings of the last one and then makes
// and clears the targets. BeginFrame here pairs with the EndFrame in EndRender.
SetupResult Renderer::SetupRender() {
    frameShortfall_.clear();
    tracerShortfall_.reset();
    driverWork_.BeginFrame();
    if (!CreateFrameBuffer()) {
        DeleteFrameBuffers();
        // Deleting the targets leaves the flag as CreateFrameBuffer set it, so it can still choose
        // the result.
        return targetsLackedMemory_ ? SetupResult::OutOfMemory : SetupResult::NoTargets;
    }
    glViewport(0, 0, GetWidth(), GetHeight());
    return targets_.Clear() ? SetupResult::Ready : SetupResult::GLError;
}

PassContext Renderer::BeginPasses() const {
    return PassContext(frame, targets_, programs_, *quad_);
}

// Surfaces fill two targets in one pass, while the other variant writes the glow values alone. The
// clear follows the binding, or it would wipe the targets of an earlier pass.
void Renderer::startPropertyPass(bool surfaces) const {
    if (surfaces) {
        BindDrawTargets({targets_.normals, targets_.idAndPosition});
    } else {
        targets_.glowValues.Bind();
    }
    ClearColorAndDepth();
    CheckGLError("Renderer::startPropertyPass", 3287);
}

void Renderer::startAAPropertyPass() const {
    targets_.multisampleNormals.Bind();
    ClearColorAndDepth();
    CheckGLError("Renderer::startAAPropertyPass", 3298);
}

// A null tracer makes RenderAmbientOcclusion work in screen space, even when ray tracing was asked
// for. Unbinding afterwards keeps later draws out of the target that was written last.
void Renderer::createAmbientOcclusion() const {
    RenderAmbientOcclusion(BeginPasses(),
                           frame.ambientOcclusion.rayTraced ? GetUsableRayTracer() : nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// On false nothing has been bound or cleared, so the caller must skip its drawing, which would
// land in the framebuffer of an earlier pass. Valid layers run from 0 to shadowMapLayers - 1.
bool Renderer::startShadowPass(int32_t layer) const {
    if (layer < 0 || layer >= targets_.config.shadowMapLayers) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.shadowFramebuffer.Name());
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, targets_.shadowMaps.Name(), 0,
                              layer);
    ClearShadowMap();
    return true;
}

void Renderer::startCubeShadowPass(int32_t cubeCount) {
    // Comes before the binding, as it may change the targets whose framebuffer is bound next.
    targets_.EnsureCubeShadows(cubeCount);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.cubeShadowFramebuffer.Name());
    ClearShadowMap();
}

void Renderer::storeCubeShadow(int32_t cube) const {
    targets_.StoreCubeShadow(cube);
    CheckGLError("Renderer::storeCubeShadow", 3330);
}

void Renderer::RenderRaytraceShadow(int32_t layer, const SceneLight& light) const {
    constexpr const char* kPlace = "Renderer::RenderRaytraceShadow";
    if (layer < 0 || layer >= targets_.config.rayTracedShadowLayers) return;

    const ProfileSection section("RayTraceShadows", kPlace, 1697);
    // A parallel light is given a far point along its direction as its position: a direction of
    // (0, 1, 0) gives (0, 50000, 0). The direction therefore has to point towards the light.
    const Float3 from = light.kind == LightKind::Parallel ? light.direction * kParallelLightDistance
                                                          : light.position;
    const float position[] = {from.x, from.y, from.z};
    rayTracer_->SetOutputSize({GetWidth(), GetHeight()});
    rayTracer_->RenderShadow({
        .samplesPerAxis = frame.shadow.rayTracedSamples,
        .sampleTable = uint32_t(frame.shadow.rayTracedMultisampling),
        .lightPosition = position,
        .gamma = frame.shadow.gamma,
        .lightRadius = light.shadowDiffusion,
    });
    targets_.WritePixels(targets_.rayTracedShadows, rayTracer_->GetResultImage(), layer);
    CheckGLError(kPlace, 1724);
}

void Renderer::BindReflectionFramebuffer() const {
    targets_.reflection.Bind();
    CheckGLError("Renderer::BindReflectionFramebuffer", 3322);
}

void Renderer::ResolveReflectionFramebuffer(uint32_t target, uint32_t texture, Int2 size) const {
    // A framebuffer local to this call makes the caller's texture a copy target. The copy goes to
    // mipmap level 0, which must hold at least the given size.
    const GLFramebuffer framebuffer = GLFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture, 0);
    CopyColor(targets_.reflection, {framebuffer.Name(), GL_COLOR_ATTACHMENT0}, size.x, size.y);
    CheckGLError("Renderer::ResolveReflectionFramebuffer", 3344);
}

void Renderer::startImagePass() const {
    // Errors left by earlier calls are drained, so that the check below reports on this binding
    // alone.
    DrainGLErrors();
    targets_.image.Bind();
    CheckGLError("Renderer::startImagePass", 3259);
}

void Renderer::storeImageResult(const PixelRect& rectangle, int32_t supersampling,
                                ImageLayer layer) const {
    StoreImageLayer(BeginPasses(), rectangle, supersampling, layer);
}

// Finishes one sample and adds it to the frame. The picture so far is in current, and the next
// effect writes to spare; swapping the two pointers avoids reading and writing one texture in the
// same draw. With both effects the blur takes the picture from scratch A to B, the glow takes it
// back to A, and A is accumulated.
void Renderer::BlendToFinal(float weight) {
    CheckGLError("Renderer::BlendToFinal", 2225);
    if (frame.outputPass == OutputPass::Glow && !frame.glow.enabled) return;

    const PassContext pass = BeginPasses();
    FinishSample(pass);
    const ColorTarget* current = &targets_.scratchA;
    const ColorTarget* spare = &targets_.scratchB;

    // Before the glow, which overwrites the property pass.
    handlePickingData();

    // The blur returns host pixels, which have to be uploaded again before the next GPU step can
    // read them.
    if (frame.subsamplePostEffects && frame.dofPass == DofPass::CpuPixelBlur) {
        UploadHostFrame(pass, ApplyZDepthDof(pass, current->texture, *spare), *spare);
        std::swap(current, spare);
    }
    if (frame.subsamplePostEffects && ShowsGlow(frame)) {
        ApplyPostGlow(pass, current->texture, targets_.glowValues.texture, *spare);
        std::swap(current, spare);
    }
    AccumulateSample(pass, current->texture, weight);
}

EndResult Renderer::EndRender(bool invertOrder, bool toScreen) {
    driverWork_.EndFrame();
    DeliverFrame(invertOrder, toScreen);
    textures_->EndFrame();
    return CheckGLError(kEndPlace, 3083) ? EndResult::GLError : EndResult::Done;
}

void Renderer::DeliverFrame(bool invertOrder, bool toScreen) const {
    const PassContext pass = BeginPasses();
    const ColorTarget* source = &targets_.accumulatedColor;
    const ColorTarget* finished = &targets_.scratchA;
    // Late effects run once on the accumulated frame instead of on each sample. BlendToFinal tests
    // the same flag the other way round, so an effect is not applied twice.
    const bool lateBlur = !frame.subsamplePostEffects && frame.dofPass == DofPass::CpuPixelBlur &&
                          frame.outputPass != OutputPass::Focus;
    const bool lateGlow = !frame.subsamplePostEffects && ShowsGlow(frame);

    if (lateBlur) {
        // The blur works on the composited frame, so unless a glow follows it is the last step.
        const std::vector<float> blurred = ApplyZDepthDof(pass, source->texture, targets_.scratchA);
        // The pixels are already on the host, so they go to the output directly and the final
        // blend is left out.
        if (!lateGlow) return CopyFrameToOutput(blurred.data(), GetWidth(), GetHeight(), output);
        source = &targets_.scratchA;
        UploadHostFrame(pass, blurred, *source);
    }
    if (lateGlow) {
        ApplyPostGlow(pass, source->texture, targets_.accumulatedGlow.texture, targets_.scratchB);
        source = &targets_.scratchB;
        // The final blend must not draw into the texture it reads. Off screen it goes from
        // accumulatedColor to scratch A without a late glow, and from scratch B to sample with
        // one.
        finished = &targets_.sample;
    }

    if (toScreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, displayFramebuffer);
    } else {
        finished->Bind();
    }
    CheckGLError(kEndPlace, toScreen ? 2990 : 3000);
    DrawFinalBlend(
        pass, source->texture,
        {.alphaFirst = invertOrder, .flipVertically = toScreen, .compressHighlights = !lateBlur});
    CheckGLError(kEndPlace, 3030);
    if (!toScreen) Download(*finished);
}

void Renderer::Download(const ColorTarget& finished) const {
    if (!output.buffer || !output.buffer->pixels) return;
    const OutputBufferDesc& buffer = *output.buffer;
    const ProfileSection section("FrameDownload", kEndPlace, 3038);

    const RayTracerReadBack request{
        .frameWidth = uint64_t(GetWidth()),
        .frameHeight = uint64_t(GetHeight()),
        .originX = output.originX,
        .originY = output.originY,
        .bytesPerChannel = buffer.bytesPerChannel,
        .destination = buffer.pixels,
        .outputWidth = uint64_t(buffer.width),
        .outputHeight = uint64_t(buffer.height),
        .rowBytes = uint64_t(buffer.rowBytes),
    };
    // A tracer without a usable device does not download either.
    RayTracer* tracer = prefs_.openCLDownload ? GetUsableRayTracer() : nullptr;
    // The tracer's download is tried first when the preference asks for it. With no usable tracer,
    // or when it reports failure, the pixels are read through GL and copied on the processor.
    if (!tracer || !tracer->ReadBackFrame(request)) {
        targets_.ReadPixels(finished, [&](const float* pixels) {
            const ProfileSection copying("AddToBuffer", kEndPlace, 3057);
            CopyFrameToOutput(pixels, GetWidth(), GetHeight(), output);
        });
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Emptying the data while picking is off keeps ReadPickingAt from answering with surfaces of an
// earlier frame.
void Renderer::handlePickingData() {
    if (picking) {
        pickingData_.Read(targets_);
    } else {
        pickingData_ = {};
    }
}

// Uses the view and projection held now, so they must still be those of the sample that
// handlePickingData read.
std::optional<PickedSurface> Renderer::ReadPickingAt(Float2 pixel) const {
    return pickingData_.SurfaceAt(pixel, frame.view, frame.projection);
}

}  // namespace voxtrel
