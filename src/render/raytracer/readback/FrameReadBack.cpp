/*
 * Turns a finished frame into the host's channel depth on the device, then copies the requested
 * rectangle to host memory. Read checks the request, Convert runs a kernel from the source's image
 * into buffer_, and CopyToDestination maps that buffer and copies from it. The buffer holds the
 * whole frame, tightly packed, and is kept between reads.
 */
#include "render/raytracer/readback/FrameReadBack.h"

#include <cstring>

namespace voxtrel {
namespace {

size_t PixelBytes(const RayTracerReadBack& request) {
    return 4 * static_cast<size_t>(request.bytesPerChannel);
}

// PixelBytes is a size_t, so the product is computed at that width: 1920 x 1080 at 2 bytes a
// channel gives 8 * 1920 * 1080 = 16588800 bytes.
size_t FrameBytes(const RayTracerReadBack& request) {
    return PixelBytes(request) * request.frameWidth * request.frameHeight;
}

bool IsValid(const RayTracerReadBack& request) {
    const int32_t depth = request.bytesPerChannel;
    return (depth == 1 || depth == 2 || depth == 4) && request.originX >= 0 &&
           request.originY >= 0 && request.originX + request.outputWidth <= request.frameWidth &&
           request.originY + request.outputHeight <= request.frameHeight;
}

void CopyRectangle(const uint8_t* frame, const RayTracerReadBack& request) {
    auto* destination = static_cast<uint8_t*>(request.destination);
    const size_t frameRowBytes = PixelBytes(request) * request.frameWidth;
    const size_t outputRowBytes = PixelBytes(request) * request.outputWidth;

    const bool isWholeFrame =
        request.outputWidth == request.frameWidth && request.outputHeight == request.frameHeight;
    // IsValid leaves a rectangle of full size no origin but 0, so one copy suffices if the host's
    // rows are packed too.
    if (isWholeFrame && request.rowBytes == frameRowBytes) {
        std::memcpy(destination, frame, FrameBytes(request));
        return;
    }
    // With 4 bytes a pixel, a frame 100 wide and origin (10, 2), this is 2 * 400 + 10 * 4 = 840
    // bytes in.
    const uint8_t* first =
        frame + request.originY * frameRowBytes + request.originX * PixelBytes(request);
    // Bytes of the host's rows beyond outputRowBytes are left untouched.
    for (size_t row = 0; row < request.outputHeight; ++row) {
        std::memcpy(destination + row * request.rowBytes, first + row * frameRowBytes,
                    outputRowBytes);
    }
}

}  // namespace

FrameReadBack::FrameReadBack(const OpenCLDevice& device, OpenCLProgramStore& programs)
    : device_(device) {
    const auto build = [&](std::string_view define) {
        const std::string_view source = OpenCLKernelSource("Conversion.cl");
        return programs.BuildProgram(device, source, {"output"}, {define}).front();
    };
    kernels_ = {build("OUTPUT_BPC 8"), build("OUTPUT_BPC 16"), build("OUTPUT_BPC 32")};
}

bool FrameReadBack::Read(FrameSource& source, const RayTracerReadBack& request) {
    // The order matters: Convert picks its kernel by a depth that IsValid has checked. An invalid
    // request also counts as a failure and ends reading for good.
    enabled_ =
        enabled_ && IsValid(request) && Convert(source, request) && CopyToDestination(request);
    if (!enabled_) buffer_.reset();
    return enabled_;
}

bool FrameReadBack::Convert(FrameSource& source, const RayTracerReadBack& request) {
    if (bufferBytes_ < FrameBytes(request)) {
        // The old buffer goes first, so that the two never take up device memory together.
        buffer_.reset();
        bufferBytes_ = FrameBytes(request);
        buffer_ = CreateCLBuffer(device_.context, CL_MEM_READ_WRITE, bufferBytes_);
    }
    const size_t extent[] = {request.frameWidth, request.frameHeight};
    const cl_mem image = source.Acquire(device_, extent[0], extent[1]);
    if (!image) return false;

    // Depths 1, 2 and 4 give indices 0, 1 and 2.
    const cl_kernel kernel = kernels_[request.bytesPerChannel / 2];
    const bool enqueued = SetKernelArguments(kernel, 0, image, buffer_) &&
                          clEnqueueNDRangeKernel(device_.queue.get(), kernel, 2, nullptr, extent,
                                                 nullptr, 0, nullptr, nullptr) == CL_SUCCESS;
    // Runs even if the kernel was not enqueued, since the image has been acquired and must go
    // back. The three results are combined only afterwards, so that no step is skipped.
    const bool released = source.Release(device_);
    const bool finished = clFinish(device_.queue.get()) == CL_SUCCESS;
    return enqueued && released && finished;
}

bool FrameReadBack::CopyToDestination(const RayTracerReadBack& request) {
    const cl_command_queue queue = device_.queue.get();
    cl_int status = CL_SUCCESS;
    // The blocking map returns once the content can be read; the pointer is valid until the unmap
    // below.
    void* frame = clEnqueueMapBuffer(queue, buffer_.get(), CL_TRUE, CL_MAP_READ, 0,
                                     FrameBytes(request), 0, nullptr, nullptr, &status);
    if (status != CL_SUCCESS || !frame) return false;

    CopyRectangle(static_cast<const uint8_t*>(frame), request);
    return clEnqueueUnmapMemObject(queue, buffer_.get(), frame, 0, nullptr, nullptr) ==
               CL_SUCCESS &&
           clFinish(queue) == CL_SUCCESS;
}

}  // namespace voxtrel
