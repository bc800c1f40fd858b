#pragma once

#include <span>
#include <variant>
#include <vector>

#include "render/raytracer/DeviceBalance.h"
#include "render/raytracer/SamplePositions.h"
#include "render/raytracer/opencl/OpenCLProgramStore.h"
#include "render/raytracer/scene/TracerScene.h"

namespace voxtrel {

/// The state of one pixel's random numbers.
using PixelSeed = std::array<uint32_t, 2>;

struct AOArguments {
    float spreadCosine;
    float maxDistance;
};

struct ShadowArguments {
    KernelFloat4 lightPosition;
    float lightRadius;
};

/// One pass, in the kernels' terms.
struct TracerPass {
    std::variant<AOArguments, ShadowArguments> arguments;
    std::span<const SamplePosition> positions;
    uint32_t samplesPerAxis;
    float rayBias;
    float intensity;
    float gamma;
    uint32_t transparencySamples;
};

/// The kernels of one device and its copy of the scene. One thread at a time may use it, whatever
/// other threads do with other devices. Once a buffer could not be made, its passes compute nothing
/// until that buffer is replaced.
class TracerDevice {
public:
    /// Builds the programs; throws shader_compile_exception. Both arguments must outlive it.
    TracerDevice(const OpenCLDevice& device, OpenCLProgramStore& programs);

    void ResizeTracerBuffers(RayTracerOutputSize size, const std::vector<PixelSeed>& seeds);
    void UploadSceneGeometry(const TracerGeometry& geometry);
    void UploadPlacement(const TracerPlacement& placement);
    void UploadSeeds(const std::vector<PixelSeed>& seeds);

    /// Computes `rows` of the image, which has four floats a pixel, and waits for them.
    void RunDevicePass(const TracerPass& pass, RowSpan rows, std::span<float> image);

private:
    struct PassBuffers {
        CLMemory intersections, output, sampleCounts, seeds;
    };
    struct GeometryBuffers {
        CLMemory vertices, nodes, triangles, meshes;
    };
    struct PlacementBuffers {
        CLMemory instances, nodes;
    };

    bool TracePosition(const TracerPass& pass, SamplePosition position, RowSpan rows);
    cl_kernel BindPassKernel(const TracerPass& pass, SamplePosition position, uint32_t startSample);
    bool BindScene(cl_kernel kernel, cl_uint first, SamplePosition position);
    bool Enqueue(cl_kernel kernel, RowSpan rows);
    void Write(const CLMemory& buffer, const void* data, size_t bytes);

    const OpenCLDevice& device_;
    cl_kernel clear_, output_, aoKernel_, shadowKernel_, intersectionKernel_;
    RayTracerOutputSize size_;
    CLMemory camera_;
    GeometryBuffers geometry_;
    PlacementBuffers placement_;
    PassBuffers pass_;
};

}  // namespace voxtrel
