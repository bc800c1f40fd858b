#pragma once

#include "render/gl/GLHandle.h"
#include "render/raytracer/readback/FrameReadBack.h"

namespace voxtrel {

/// Colour attachment 0 of the bound framebuffer, for the device that shares the current OpenGL
/// context. It serves one read.
class SharedGLFrame final : public FrameSource {
public:
    cl_mem Acquire(const OpenCLDevice& device, size_t width, size_t height) override;
    bool Release(const OpenCLDevice& device) override;

private:
    GLRenderbuffer copy_;  // Only when the attachment itself cannot be shared.
    CLMemory image_;
};

}  // namespace voxtrel
