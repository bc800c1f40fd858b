/*
 * Brackets a filter pass: the constructor records the OpenGL state, binds a framebuffer of its own
 * for drawing and makes sure that each pixel drawn is written whole, and the destructor puts the
 * recorded state back. The program, vertex array, viewport and active unit are only recorded, for
 * the pass to change freely. Texture bindings are not among what is restored.
 */
#include "render/textures/FilterPassScope.h"

#include "render/gl/GL.h"
#include "render/gl/GLDevice.h"

namespace voxtrel {

FilterPassScope::FilterPassScope()
    : program_(GetGLInteger(GL_CURRENT_PROGRAM)),
      vertexArray_(GetGLInteger(GL_VERTEX_ARRAY_BINDING)),
      drawFramebuffer_(GetGLInteger(GL_DRAW_FRAMEBUFFER_BINDING)),
      activeTexture_(GetGLInteger(GL_ACTIVE_TEXTURE)),
      blending_(glIsEnabled(GL_BLEND)),
      culling_(glIsEnabled(GL_CULL_FACE)) {
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
    glGetIntegerv(GL_POLYGON_MODE, polygonMode_.data());
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_.data());

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.Name());
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

FilterPassScope::~FilterPassScope() {
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
    glActiveTexture(activeTexture_);
    // The constructor turned both off, so only what was on before needs a call.
    if (blending_) glEnable(GL_BLEND);
    if (culling_) glEnable(GL_CULL_FACE);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode_[0]);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
}

}  // namespace voxtrel
