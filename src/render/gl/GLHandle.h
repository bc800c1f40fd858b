#pragma once

#include <cstdint>
#include <utility>

namespace voxtrel {

enum class GLObjectKind {
    Texture,
    Buffer,
    Framebuffer,
    Renderbuffer,
    VertexArray,
    Shader,
    Program
};

/// A new name of any kind but `Shader`, which needs its stage.
uint32_t CreateGLObject(GLObjectKind kind);
void DeleteGLObject(GLObjectKind kind, uint32_t name);

/// Owns one OpenGL object; the name 0 means none. It must be created, reset and destroyed on the
/// thread that holds the object's context, unless it is empty.
template <GLObjectKind kKind>
class GLHandle {
public:
    GLHandle() = default;
    explicit GLHandle(uint32_t name) : name_(name) {}
    GLHandle(GLHandle&& other) noexcept : name_(other.Release()) {}
    GLHandle& operator=(GLHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~GLHandle() { Reset(); }

    static GLHandle Create() requires(kKind != GLObjectKind::Shader) {
        return GLHandle(CreateGLObject(kKind));
    }

    uint32_t Name() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

    /// Deletes the object and takes over `name`.
    void Reset(uint32_t name = 0) {
        if (const uint32_t old = std::exchange(name_, name)) DeleteGLObject(kKind, old);
    }

    /// Gives the object up without deleting it.
    [[nodiscard]] uint32_t Release() { return std::exchange(name_, 0); }

private:
    uint32_t name_ = 0;
};

using GLTexture = GLHandle<GLObjectKind::Texture>;
using GLBuffer = GLHandle<GLObjectKind::Buffer>;
using GLFramebuffer = GLHandle<GLObjectKind::Framebuffer>;
using GLRenderbuffer = GLHandle<GLObjectKind::Renderbuffer>;
using GLVertexArray = GLHandle<GLObjectKind::VertexArray>;
using GLShader = GLHandle<GLObjectKind::Shader>;
using GLProgram = GLHandle<GLObjectKind::Program>;

}  // namespace voxtrel
