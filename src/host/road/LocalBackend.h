#pragma once

#include "host/road/RenderBackend.h"

namespace voxtrel {

class Voxtrel;

/// Renders with this process's effect object, which must outlive it. Several may share one effect
/// object, each on its own thread.
class LocalBackend final : public RenderBackend {
public:
    explicit LocalBackend(Voxtrel& effect) : effect_(effect) {}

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
    std::string DescribeFrameShortfall() const override;
    RenderStatus EndFrame() override;
    void AbortFrame() override;

    void AttachModels(InstanceRenderState& instance, std::span<const uint64_t> ids) override;
    void ReleaseInstance(InstanceRenderState& instance) override;

private:
    /// The instance that gave the frame its environment, from `SetupFrame` to the frame's end.
    InstanceRenderState* owner_ = nullptr;
    bool HasOpenGL() const;

    Voxtrel& effect_;
    const RenderRequest* sample_ = nullptr;
};

}  // namespace voxtrel
