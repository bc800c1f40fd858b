/*
 * Creates single-level textures from float pixels, sets their sampling, and copies cube depth into
 * array layers. The creating functions bind the new texture to the active unit and work through
 * that binding, so they replace what the unit had on that target. The depth copy works through two
 * temporary framebuffers instead and changes no texture binding.
 */
#include "render/gl/GLTextures.h"

#include <initializer_list>

#include "render/gl/GL.h"
#include "render/gl/GLHandle.h"

namespace voxtrel {

void BindTexture(int unit, uint32_t target, uint32_t texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(target, texture);
}

void SetClampedSampling(uint32_t target, uint32_t filter) {
    // The textures made here have level 0 alone, and OpenGL's default minifying filter expects
    // mipmaps: without this line they would be incomplete.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GLint(filter));
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GLint(filter));
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(target, axis, GL_CLAMP_TO_EDGE);
    }
}

GLTexture CreateTexture2D(uint32_t internalFormat, int width, int height, const float* rgbaPixels) {
    GLTexture texture = GLTexture::Create();
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    SetClampedSampling(GL_TEXTURE_2D, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), width, height, 0, GL_RGBA, GL_FLOAT,
                 rgbaPixels);
    return texture;
}

GLTexture CreateCubeTexture(uint32_t internalFormat, int faceSize, const float* rgbaPixels) {
    GLTexture texture = GLTexture::Create();
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture.Name());
    SetClampedSampling(GL_TEXTURE_CUBE_MAP, GL_LINEAR);
    // The six face targets are consecutive values in the order +X, -X, +Y, -Y, +Z, -Z.
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
         ++face) {
        glTexImage2D(face, 0, GLint(internalFormat), faceSize, faceSize, 0, GL_RGBA, GL_FLOAT,
                     rgbaPixels);
    }
    return texture;
}

void CopyCubeDepthToLayers(uint32_t cube, uint32_t array, int firstLayer, int faceSize) {
    const GLFramebuffer from = GLFramebuffer::Create();
    const GLFramebuffer to = GLFramebuffer::Create();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Name());
    // Only depth gets attached, so colour reading and drawing are switched off; older OpenGL
    // versions otherwise count such a framebuffer as incomplete.
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Name());
    glDrawBuffer(GL_NONE);
    for (int face = 0; face < kCubeFaceCount; ++face) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, cube, 0);
        glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, array, 0,
                                  firstLayer + face);
        // A depth blit accepts no filter but GL_NEAREST. With `firstLayer` 12, face 2 lands in
        // layer 14.
        glBlitFramebuffer(0, 0, faceSize, faceSize, 0, 0, faceSize, faceSize, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace voxtrel
