#pragma once

#include <memory>
#include <vector>

#include "render/raytracer/RayTracer.h"
#include "render/raytracer/TracerDevice.h"
#include "render/raytracer/readback/FrameReadBack.h"

namespace voxtrel {

/// The ray tracer on OpenCL: gives every device the whole scene and a share of the image's rows.
class RayTracerRenderer final : public RayTracer {
public:
    /// The OpenGL context must be current. Throws kx_exception when there is no device.
    RayTracerRenderer();

    uint64_t GetDeviceCount() const override { return devices_.Devices().size(); }
    RayTracerDeviceInfo GetDeviceInfo(uint64_t index) const override;
    bool HasUsableDevice() const override;

    bool HasMesh(uint64_t meshId) const override { return scene_.HasMesh(meshId); }
    void AddMesh(uint64_t meshId, const RayTracerMeshDesc& mesh) override;
    void RemoveMesh(uint64_t meshId) override { scene_.RemoveMesh(meshId); }

    void SetOutputSize(RayTracerOutputSize size) override;
    void SetScene(const RayTracerSceneDesc& scene) override;
    void RenderAO(const RayTracerAOParams& params) override;
    void RenderShadow(const RayTracerShadowParams& params) override;

    bool ReadBackFrame(const RayTracerReadBack& request) override;
    const float* GetResultImage() const override;

private:
    void SetupTracerDevice(const OpenCLDevice& device);
    std::span<const SamplePosition> SampleTable(uint32_t index) const;
    void RunPassOnDevices(const TracerPass& pass);
    void TimedDevicePass(size_t deviceIndex, const TracerPass& pass, RowSpan rows);

    OpenCLDeviceList devices_;
    OpenCLProgramStore programs_;
    // One of each for every device. An unusable device's tracer is null.
    std::vector<std::unique_ptr<TracerDevice>> tracers_;
    std::vector<DeviceLoad> loads_;
    /// Null without a usable device that shares the OpenGL context.
    std::unique_ptr<FrameReadBack> readBack_;

    SamplePositionTables sampleTables_;
    RayTracerOutputSize size_;
    std::vector<float> resultImage_;
    std::vector<PixelSeed> seeds_;

    TracerScene scene_;
    bool sceneIsEmpty_ = false;
    uint32_t transparencySamples_ = 1;
};

}  // namespace voxtrel
