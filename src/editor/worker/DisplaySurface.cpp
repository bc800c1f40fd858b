/*
 * Keeps a colour texture and the framebuffer around it at the requested size, and copies their
 * pixels out as a bitmap. Prepare must run before ReadBack, which relies on the stored size and
 * framebuffer.
 */
#include "editor/worker/DisplaySurface.h"

#include <algorithm>

#include "render/gl/GL.h"
#include "render/gl/GLTextures.h"

namespace voxtrel {

uint32_t DisplaySurface::Prepare(Int2 size) {
    if (size != size_) {
        size_ = size;
        color_ = CreateTexture2D(GL_RGBA8, size.x, size.y);
        framebuffer_ = GLFramebuffer::Create();
        // The new framebuffer stays bound, but a call with an unchanged size binds nothing, so
        // callers must bind the returned name themselves.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Name(),
                               0);
    }
    return framebuffer_.Name();
}

platform::Bitmap DisplaySurface::ReadBack() const {
    platform::Bitmap frame(size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // OpenGL delivers the bottom row first. Rows are swapped in pairs: of five, 0 with 4 and 1
    // with 3, while row 2 stays.
    for (int top = 0, bottom = size_.y - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(frame.Pixel(0, top), frame.Pixel(0, top + 1), frame.Pixel(0, bottom));
    }
    frame.MakeOpaque();
    return frame;
}

}  // namespace voxtrel
