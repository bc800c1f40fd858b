#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/records/OutputBufferDesc.h"
#include "foundation/records/RenderRequest.h"

namespace voxtrel {

struct InstanceRenderState;

/// Where a frame goes: `buffer` receives the rectangle of its own size that starts at `origin`.
struct FrameOutput {
    OutputBufferDesc buffer;
    Int2 frameSize;
    Int2 origin;
    float pixelFactor = 1.0f;  ///< One over the pixel aspect.
};

/// The pixels for one of an instance's textures. Slot 0 is the override layer, and the texture maps
/// follow.
struct LayerUpload {
    int slot = 0;
    OutputBufferDesc pixels;  ///< All zero for no layer.
    bool changed = true;      ///< False when the host vouches that they are those of the last call.
};

enum class RenderStatus {
    Done,
    NoOpenGL,          ///< The renderer never started. The frame stays empty.
    UnsupportedFrame,  ///< The device cannot hold the frame's targets.
    FrameOutOfMemory,  ///< Nor can the memory that is left.
    TooManyParticles,
    Failed,
    ServerLost,  ///< The render server went away. This process cannot render without it.
};

/// Every step of the render road that needs a renderer, whichever process that is in.
///
///     lock(); SetOutput(); UploadLayers()                 for each instance of the layer
///     SetupFrame()                                        from here on, only for the last one
///     for each sub-frame:
///         SetDepthOfField(); BuildParticles() for each instance
///         for each sample: BeginSample(); SetRender() for each instance; RenderSample()
///     EndFrame(), or AbortFrame()
///     unlock()
///
/// An instance is known by the address of its state, until `ReleaseInstance`. A step leaves the
/// thread's OpenGL context as it found it. One that fails and has no result makes the next that has
/// one fail.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Keeps everyone else from the renderer, and includes the `RenderLock`. The steps need it.
    virtual void lock() = 0;
    virtual void unlock() = 0;

    /// The buffer must last until the frame ends.
    virtual void SetOutput(const FrameOutput& output) = 0;
    virtual void UploadLayers(InstanceRenderState& instance,
                              std::span<const LayerUpload> layers) = 0;

    /// The owner gives the frame its environment.
    [[nodiscard]] virtual RenderStatus SetupFrame(InstanceRenderState& owner,
                                                  const RenderRequest& request) = 0;
    virtual void SetDepthOfField(const DepthOfFieldBlock& block) = 0;

    /// Takes the instance's scene, settings, outlines and emitter layers as they are now.
    [[nodiscard]] virtual RenderStatus BuildParticles(InstanceRenderState& instance,
                                                      const CameraBlock& camera) = 0;

    /// The request must last, unchanged, until `RenderSample`.
    virtual void BeginSample(const RenderRequest& request) = 0;
    /// `index` is the instance's place among those of its layer.
    virtual void SetRender(int64_t index, InstanceRenderState& instance) = 0;
    /// The frame becomes the average of its `sampleCount` samples, of which this is the last.
    [[nodiscard]] virtual RenderStatus RenderSample(float sampleCount) = 0;

    /// Why the last frame was `FrameOutOfMemory`, where the back end knows more than that its
    /// targets did not fit; else empty.
    virtual std::string DescribeFrameShortfall() const { return {}; }

    /// Fills the output's buffer.
    [[nodiscard]] virtual RenderStatus EndFrame() = 0;
    virtual void AbortFrame() = 0;

    /// Has an instance hold again the models that it held when it was flattened, as far as they
    /// still exist. It takes what lock it needs.
    virtual void AttachModels(InstanceRenderState& instance, std::span<const uint64_t> ids) = 0;
    /// Frees all that is kept for an instance, before its state is destroyed.
    virtual void ReleaseInstance(InstanceRenderState& instance) = 0;
};

}  // namespace voxtrel
