/*
 * Picks the OpenGL calls that make and delete a name by its object kind, so that the `GLHandle`
 * template needs no OpenGL header.
 */
#include "render/gl/GLHandle.h"

#include "render/gl/GL.h"

namespace voxtrel {

uint32_t CreateGLObject(GLObjectKind kind) {
    GLuint name = 0;
    switch (kind) {
        case GLObjectKind::Texture: glGenTextures(1, &name); break;
        case GLObjectKind::Buffer: glGenBuffers(1, &name); break;
        case GLObjectKind::Framebuffer: glGenFramebuffers(1, &name); break;
        case GLObjectKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case GLObjectKind::VertexArray: glGenVertexArrays(1, &name); break;
        case GLObjectKind::Program: name = glCreateProgram(); break;
        // Nothing is made here: the name stays 0, which a `GLHandle` takes as empty.
        case GLObjectKind::Shader: break;
    }
    return name;
}

// `GLHandle::Reset` skips this call for the name 0, which is why an empty handle can go without a
// current context.
void DeleteGLObject(GLObjectKind kind, uint32_t name) {
    switch (kind) {
        case GLObjectKind::Texture: glDeleteTextures(1, &name); break;
        case GLObjectKind::Buffer: glDeleteBuffers(1, &name); break;
        case GLObjectKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case GLObjectKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        case GLObjectKind::VertexArray: glDeleteVertexArrays(1, &name); break;
        case GLObjectKind::Program: glDeleteProgram(name); break;
        case GLObjectKind::Shader: glDeleteShader(name); break;
    }
}

}  // namespace voxtrel
