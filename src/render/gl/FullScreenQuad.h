#pragma once

#include "render/gl/GLHandle.h"

namespace voxtrel {

/// The rectangle that covers the viewport: attribute 0 is the position in clip space, attribute 1
/// the texture coordinate. It is made, drawn and destroyed with its context current.
class FullScreenQuad {
public:
    FullScreenQuad();

    /// Draws with the current program and state, and leaves no vertex array bound.
    void Draw() const;

private:
    GLVertexArray vertexArray_;
    GLBuffer vertices_;
};

}  // namespace voxtrel
