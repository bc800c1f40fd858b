/*
 * Carries out the render road's steps on this process's effect object, turning what the effect and
 * its renderer answer into a `RenderStatus`. Steps that use OpenGL hold the renderer's context for
 * their own scope only, so no step relies on an earlier one having left it current. Two pointers
 * carry over between steps: `SetupFrame` records the owner, which `RenderSample` charges with
 * losses, and `BeginSample` records the request that `SetRender` and `RenderSample` read.
 */
#include "host/road/LocalBackend.h"

#include <mutex>

#include "foundation/log/Profiler.h"
#include "host/effect/Voxtrel.h"
#include "host/road/RenderLock.h"
#include "platform/gl/GLContext.h"
#include "render/gl/GLError.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel {
namespace {

constexpr char kRoadMethod[] = "AEPluginConnection::UnifiedRender";

/// Has the renderer's context current for a scope. The host gets its own back in between, since it
/// may use OpenGL in any call that the road makes to it.
class ContextScope {
public:
    explicit ContextScope(const Renderer& renderer) : current_(renderer.SetContext()) {}

    explicit operator bool() const { return current_; }

private:
    // Members are initialised in the order they are declared, so this one is built before
    // `SetContext` runs for `current_`. Swapped, it would find the renderer's context already
    // current and not the caller's.
    platform::SavedGLContext callers_;
    bool current_;
};

bool NeedsUpload(const LayerUpload& layer, const TextureSlot& slot) {
    // A missing layer needs work only while the slot still holds a texture from an earlier call.
    if (!layer.pixels.pixels) return slot.texture != 0;
    // The host's word that nothing changed counts only if the slot has a texture of the same size:
    // an unchanged 512 x 512 layer is skipped for a 512 x 512 slot, but uploaded to an empty or
    // 256 x 256 one.
    return layer.changed || slot.texture == 0 || slot.width != layer.pixels.width ||
           slot.height != layer.pixels.height;
}

}  // namespace

void LocalBackend::lock() {
    RenderLock().lock();
}

void LocalBackend::unlock() {
    RenderLock().unlock();
}

bool LocalBackend::HasOpenGL() const {
    return effect_.renderer.GetStartupResult() == StartupResult::Ready && !effect_.HasGLFailed();
}

void LocalBackend::SetOutput(const FrameOutput& output) {
    // The renderer is given a pointer to the description, so it is copied into the effect first;
    // the caller's `output` need not outlive this call.
    effect_.output = output.buffer;
    effect_.renderer.output = {.buffer = &effect_.output,
                               .frameWidth = output.frameSize.x,
                               .frameHeight = output.frameSize.y,
                               .originX = output.origin.x,
                               .originY = output.origin.y,
                               .pixelAspect = output.pixelFactor};
}

void LocalBackend::UploadLayers(InstanceRenderState& instance,
                                std::span<const LayerUpload> layers) {
    if (!HasOpenGL()) return;
    for (const LayerUpload& layer : layers) {
        // Texture maps are counted from slot 1, so slot 3 is `textureMaps` index 2. A slot past
        // the end makes `at` throw.
        TextureSlot& slot =
            layer.slot == 0 ? instance.overrideTexture : instance.textureMaps.at(layer.slot - 1);
        if (!NeedsUpload(layer, slot)) continue;
        if (const ContextScope context{effect_.renderer}) {
            effect_.renderer.UploadWorldTexture(layer.pixels, slot);
        }
    }
}

RenderStatus LocalBackend::SetupFrame(InstanceRenderState& owner, const RenderRequest& request) {
    if (!HasOpenGL()) return RenderStatus::NoOpenGL;
    const ContextScope context(effect_.renderer);
    if (!context) return RenderStatus::Failed;

    owner_ = &owner;
    VoxtrelRenderer& models = effect_.GetModelRenderer();
    models.ClearDrawList();        // A frame that crashed leaves its items behind.
    models.TakeLeftOutPictures();  // So do the previews.
    models.SetEnvironmentChannel(owner.settings.scene->environment);
    models.SetEnvironmentHostTexture(owner.overrideTexture.texture);

    effect_.renderer.SetFrameSettings(request);
    switch (effect_.renderer.SetupRender()) {
        case SetupResult::Ready: return RenderStatus::Done;
        case SetupResult::OutOfMemory: return RenderStatus::FrameOutOfMemory;
        default: return RenderStatus::UnsupportedFrame;
    }
}

void LocalBackend::SetDepthOfField(const DepthOfFieldBlock& block) {
    effect_.renderer.frame.dof = block;
}

RenderStatus LocalBackend::BuildParticles(InstanceRenderState& instance,
                                          const CameraBlock& camera) {
    const ProfileSection section("ObjectCreation", kRoadMethod, 5076);
    const ContextScope context(effect_.renderer);
    if (!context) return RenderStatus::Failed;
    const bool built = effect_.BuildParticles(instance, camera.eyePosition);
    return built ? RenderStatus::Done : RenderStatus::TooManyParticles;
}

void LocalBackend::BeginSample(const RenderRequest& request) {
    // Only the address is kept, so the later steps see the request as it stands when they run.
    sample_ = &request;
}

void LocalBackend::SetRender(int64_t index, InstanceRenderState& instance) {
    if (const ContextScope context{effect_.renderer}) {
        effect_.SetRender(index, instance, sample_->camera.eyePosition);
    }
}

RenderStatus LocalBackend::RenderSample(float sampleCount) {
    const ContextScope context(effect_.renderer);
    if (!context) return RenderStatus::Failed;
    // Sample n is weighted 1/n (1, 1/2, 1/3 and so on), as a running average needs, so the total
    // need not be known beforehand.
    if (!effect_.Render(*sample_, 1.0f / sampleCount)) return RenderStatus::FrameOutOfMemory;
    // Before the frame ends, when a render server's client asks for what it left out.
    if (owner_) owner_->losses.Add(effect_.GetModelRenderer().TakeLeftOutPictures());
    return RenderStatus::Done;
}

std::string LocalBackend::DescribeFrameShortfall() const {
    return HasOpenGL() ? effect_.renderer.GetFrameShortfall() : std::string();
}

RenderStatus LocalBackend::EndFrame() {
    const ProfileSection section("EndRender", kRoadMethod, 5181);
    const ContextScope context(effect_.renderer);
    if (!context) return RenderStatus::Failed;

    // An OpenGL error is logged, and never fails a frame.
    effect_.EndRender();
    CheckGLError(kRoadMethod, 5185);
    return RenderStatus::Done;
}

void LocalBackend::AbortFrame() {
    if (!HasOpenGL()) return;
    if (const ContextScope context{effect_.renderer}) effect_.GetModelRenderer().ClearDrawList();
}

void LocalBackend::AttachModels(InstanceRenderState& instance, std::span<const uint64_t> ids) {
    // Locks through this class's own `lock` and `unlock`. The mutex is recursive, so a caller that
    // already holds it does not deadlock.
    const std::scoped_lock lock(*this);
    for (const uint64_t id : ids) effect_.AttachInstanceModel(instance, id);
}

void LocalBackend::ReleaseInstance(InstanceRenderState& instance) {
    // Done before the OpenGL check can return, so that the pointer never outlasts the state it
    // refers to.
    if (owner_ == &instance) owner_ = nullptr;
    if (!HasOpenGL()) return;
    const ContextScope context(effect_.renderer);
    effect_.ReleaseInstance(instance);
}

}  // namespace voxtrel
