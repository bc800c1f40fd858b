/*
 * Sets up GL state for full-screen passes and draws them. The constructor records the scene's
 * state before changing it and the destructor puts it back, so the scene must not draw in between.
 * Draw expects a current program and a bound target.
 */
#include "render/core/passes/PassContext.h"

#include <algorithm>
#include <cmath>

#include "render/gl/GL.h"
#include "render/gl/GLTextures.h"

namespace voxtrel {

PassContext::PassContext(const FrameParameters& frame, const FrameTargets& targets,
                         const PostPrograms& programs, const FullScreenQuad& quad)
    : frame(frame),
      targets(targets),
      programs(programs),
      quad_(quad),
      culling_(glIsEnabled(GL_CULL_FACE)),
      depthTest_(glIsEnabled(GL_DEPTH_TEST)) {
    glGetIntegerv(GL_POLYGON_MODE, polygonMode_.data());
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_.data());
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

PassContext::~PassContext() {
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode_[0]);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    if (culling_) glEnable(GL_CULL_FACE);
    if (depthTest_) glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// The units are cleared after the draw so that an input can become the target of a later pass
// without still being bound for reading.
void PassContext::Draw(Inputs inputs) const {
    int unit = 0;
    for (const GLTexture& input : inputs) BindTexture(unit++, GL_TEXTURE_2D, input.Name());
    quad_.Draw();
    while (unit > 0) BindTexture(--unit, GL_TEXTURE_2D, 0);
}

void PassContext::DrawInto(const ColorTarget& target, Inputs inputs) const {
    target.Bind();
    Draw(inputs);
}

// Blending stays on until the caller turns it off. A weight of 0.25 with 8 drawn over 4 gives 2 +
// 3 = 5.
void PassContext::BlendWithWeight(float weight) const {
    glEnable(GL_BLEND);
    glBlendColor(weight, weight, weight, weight);
    glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR);
}

Float4 PassContext::ToLinear(const Float4& color) const {
    // A negative base with a fractional exponent would give NaN, hence the floor at 0. With a
    // gamma of 2, 0.5 becomes 0.25; alpha is not converted.
    const auto linear = [&](float value) { return std::pow(std::max(value, 0.0f), frame.gamma); };
    return {linear(color.x), linear(color.y), linear(color.z), color.w};
}

int LimitLoopCount(float count) {
    constexpr float kMaxTurns = 16384;
    // Fractions are cut off, and negative counts and NaN give 0. The limit applies before the
    // cast, since converting a float too large for int is undefined. Three full loops make 49152
    // turns.
    return count > 0.0f ? int(std::min(count, kMaxTurns)) : 0;
}

}  // namespace voxtrel
