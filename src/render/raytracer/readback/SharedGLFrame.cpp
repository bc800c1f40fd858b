/*
 * Lends the framebuffer's colour attachment to OpenCL, directly if it is a texture that can be
 * shared, otherwise through a renderbuffer copy. Acquire must succeed before Release, and both use
 * the image kept in image_.
 */
#include "render/raytracer/readback/SharedGLFrame.h"

#include <CL/cl_gl.h>

#include "render/gl/GL.h"

namespace voxtrel {
namespace {

GLint QueryAttachment(GLenum what) {
    // Stays 0 if OpenGL rejects the query, which then doesn't pass for a texture.
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, what, &value);
    return value;
}

CLMemory ShareAttachedTexture(cl_context context) {
    // A renderbuffer's name may also be that of some unrelated texture.
    if (QueryAttachment(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_TEXTURE) return {};
    const GLint texture = QueryAttachment(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME);
    return CLMemory(
        clCreateFromGLTexture2D(context, CL_MEM_READ_ONLY, GL_TEXTURE_2D, 0, texture, nullptr));
}

/// Leaves the read framebuffer bound, for the caller's own download should this one fail.
GLRenderbuffer CopyFrameToRenderbuffer(GLsizei width, GLsizei height) {
    auto copy = GLRenderbuffer::Create();
    glBindRenderbuffer(GL_RENDERBUFFER, copy.Name());
    // Half floats keep values above 1, which a plain 8-bit format would clamp.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA16F, width, height);

    const auto framebuffer = GLFramebuffer::Create();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.Name());
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              copy.Name());
    // Reads from the bound read framebuffer; equal rectangles make it a copy without scaling.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return copy;
}

}  // namespace

cl_mem SharedGLFrame::Acquire(const OpenCLDevice& device, size_t width, size_t height) {
    const cl_context context = device.context.get();
    image_ = ShareAttachedTexture(context);
    if (!image_) {
        // Kept in a member because the OpenCL image refers to the renderbuffer's storage until the
        // read is over.
        copy_ = CopyFrameToRenderbuffer(static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        image_.reset(clCreateFromGLRenderbuffer(context, CL_MEM_READ_ONLY, copy_.Name(), nullptr));
    }
    if (!image_) return nullptr;

    // OpenGL must have finished drawing, and the blit if there was one, before OpenCL takes the
    // image.
    glFinish();
    const cl_mem image = image_.get();
    const cl_int status =
        clEnqueueAcquireGLObjects(device.queue.get(), 1, &image, 0, nullptr, nullptr);
    return status == CL_SUCCESS ? image : nullptr;
}

// Only enqueues the return to OpenGL; the caller has to finish the queue. The reference in image_
// remains.
bool SharedGLFrame::Release(const OpenCLDevice& device) {
    const cl_mem image = image_.get();
    return clEnqueueReleaseGLObjects(device.queue.get(), 1, &image, 0, nullptr, nullptr) ==
           CL_SUCCESS;
}

}  // namespace voxtrel
