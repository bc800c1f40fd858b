#pragma once

#include "foundation/math/Point.h"
#include "platform/image/Bitmap.h"
#include "render/gl/GLHandle.h"

namespace voxtrel {

/// The framebuffer that stands for the preview's window. It is used and destroyed with the
/// renderer's context current.
class DisplaySurface {
public:
    /// Returns the framebuffer's name. Its contents are lost when the size changes.
    uint32_t Prepare(Int2 size);

    /// Top row first, and opaque.
    platform::Bitmap ReadBack() const;

private:
    Int2 size_;
    GLTexture color_;
    GLFramebuffer framebuffer_;
};

}  // namespace voxtrel
