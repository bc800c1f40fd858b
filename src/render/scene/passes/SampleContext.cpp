/*
 * Changes the GL state that the passes share, and in DrawBlended() puts blending and depth writes
 * back after the draw.
 */
#include "render/scene/passes/SampleContext.h"

#include "render/gl/GL.h"

namespace voxtrel {

void SampleContext::DrawBlended(DrawPhase phase, DrawOptions options) const {
    // For a source of 0.5 with alpha 1 over 0.5, Add gives 1, Screen gives 0.75 and translucent
    // gives 0.5.
    const GLenum kept = phase == DrawPhase::AddLayer      ? GL_ONE
                        : phase == DrawPhase::ScreenLayer ? GL_ONE_MINUS_SRC_COLOR
                                                          : GL_ONE_MINUS_SRC_ALPHA;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, kept, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Add and Screen leave the depth as it is, so overlapping surfaces of one layer do not hide
    // one another.
    glDepthMask(phase == DrawPhase::Translucent);
    options.phase = phase;
    Draw(options);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SampleContext::SetPolygonMode() const {
    glPolygonMode(GL_FRONT_AND_BACK,
                  request.polygonMode == PolygonMode::PointCloud ? GL_POINT : GL_FILL);
}

void SetViewport(Int2 size) {
    glViewport(0, 0, size.x, size.y);
}

void SetColorWrites(bool on) {
    glColorMask(on, on, on, on);
}

void ClearTarget(uint32_t buffers, Float4 color) {
    glClearColor(color.x, color.y, color.z, color.w);
    glClear(buffers);
}

}  // namespace voxtrel
