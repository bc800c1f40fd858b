#pragma once

#include <array>

#include "render/raytracer/RayTracer.h"
#include "render/raytracer/opencl/OpenCLProgramStore.h"

namespace voxtrel {

/// Lends a finished frame to OpenCL as an image.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    /// An image that the device's queue may read until Release; null on failure.
    virtual cl_mem Acquire(const OpenCLDevice& device, size_t width, size_t height) = 0;
    virtual bool Release(const OpenCLDevice& device) = 0;
};

/// Converts frames to the host's depth on a device, and copies them into the host's memory.
class FrameReadBack {
public:
    /// Builds the conversion kernels; throws shader_compile_exception. Both arguments must outlive
    /// it.
    FrameReadBack(const OpenCLDevice& device, OpenCLProgramStore& programs);

    /// True when the rectangle has been written. After one failure it tries no more.
    bool Read(FrameSource& source, const RayTracerReadBack& request);

private:
    bool Convert(FrameSource& source, const RayTracerReadBack& request);
    bool CopyToDestination(const RayTracerReadBack& request);

    const OpenCLDevice& device_;
    std::array<cl_kernel, 3> kernels_;  // For 1, 2 and 4 bytes a channel.
    CLMemory buffer_;
    size_t bufferBytes_ = 0;
    bool enabled_ = true;
};

}  // namespace voxtrel
