#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/road/RenderBackend.h"
#include "host/server/ServerLink.h"

namespace voxtrel {

/// Renders in the server's process, and needs no OpenGL in this one. Once the server has stopped
/// serving us, every frame fails, and `Loss` says why: the process should render by itself.
class RemoteBackend final : public RenderBackend {
public:
    explicit RemoteBackend(ServerLink link) : link_(std::move(link)) {}

    void lock() override;
    void unlock() override;

    void SetOutput(const FrameOutput& output) override;
    void UploadLayers(InstanceRenderState& instance, std::span<const LayerUpload> layers) override;
    RenderStatus SetupFrame(InstanceRenderState& owner, const RenderRequest& request) override;
    void SetDepthOfField(const DepthOfFieldBlock& block) override;
    RenderStatus BuildParticles(InstanceRenderState& instance, const CameraBlock& camera) override;
    void BeginSample(const RenderRequest& request) override;
    void SetRender(int64_t index, InstanceRenderState& instance) override;
    RenderStatus RenderSample(float sampleCount) override;
    RenderStatus EndFrame() override;
    void AbortFrame() override;

    /// A client's instances hold no models: the server's copies of them do.
    void AttachModels(InstanceRenderState&, std::span<const uint64_t>) override {}
    void ReleaseInstance(InstanceRenderState& instance) override;

    /// Why the server no longer serves us; nothing while it does. Only the holder of the lock may
    /// ask.
    std::optional<Unserved> Loss() const { return loss_; }
    /// How the server's process ended, where that was seen.
    std::optional<platform::ProcessEnd> ServerEnd() const { return link_.ServerEnd(); }

private:
    /// For a command whose failure nobody hears of. It closes the link, so the next step fails.
    void Send(ServerCommand command, ByteView payload = {});
    RenderStatus Run(ServerCommand command, ByteView payload = {});
    /// Of a step that did not succeed: whether the server refused it, or is gone.
    RenderStatus Failure();
    /// Remembers the first reason, and closes the link.
    RenderStatus Lose(Unserved why);
    /// Of a connection that broke off where nothing was seen to stall.
    Unserved LossOfConnection();

    void Select(const InstanceRenderState& instance);
    void JoinFrame(InstanceRenderState& instance);
    void SendLayer(ServerCommand describe, ServerCommand pixels, const OutputBufferDesc& layer);
    void SendOutlines(const InstanceRenderState& instance);
    bool ReceiveLosses(InstanceRenderState& instance);
    bool ReceivePixels();

    ServerLink link_;
    int lockDepth_ = 0;
    std::optional<Unserved> loss_;

    std::map<const InstanceRenderState*, int64_t> instanceIds_;
    int64_t lastInstanceId_ = 0;
    int64_t selectedId_ = 0;

    OutputBufferDesc output_;
    std::vector<InstanceRenderState*> participants_;  ///< Of the frame in progress.
    std::vector<uint8_t> packedPixels_;
};

}  // namespace voxtrel
