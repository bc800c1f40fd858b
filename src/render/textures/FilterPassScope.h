#pragma once

#include <array>
#include <cstdint>

#include "render/gl/GLHandle.h"

namespace voxtrel {

/// While it lives, a framebuffer of its own is drawn to, and nothing keeps a full-screen quad from
/// replacing every pixel. Textures are made on first use, in whatever state the scene's pass has
/// set, so it puts all of that back when it goes.
class FilterPassScope {
public:
    FilterPassScope();
    ~FilterPassScope();
    FilterPassScope(const FilterPassScope&) = delete;
    FilterPassScope& operator=(const FilterPassScope&) = delete;

private:
    GLFramebuffer framebuffer_ = GLFramebuffer::Create();
    int program_;
    int vertexArray_;
    int drawFramebuffer_;
    int activeTexture_;
    bool blending_;
    bool culling_;
    std::array<int, 4> viewport_{};
    std::array<int, 2> polygonMode_{};
    std::array<uint8_t, 4> colorMask_{};
};

}  // namespace voxtrel
