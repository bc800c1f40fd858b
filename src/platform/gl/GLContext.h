#pragma once

#include <memory>

namespace voxtrel::platform {

/// The step at which making a context failed.
enum class GLContextError { None, NoDisplay, NoSurface, NoContext };

/// An OpenGL 3.3 core context on a small hidden surface. It needs no window system.
///
/// A context is current on at most one thread: a thread that is done with it must let go, with
/// `ReleaseCurrentGLContext` or a `SavedGLContext`, before another thread can have it.
class GLContext {
public:
    /// A new context, current nowhere; null, with the reason in `error`, when there is none to
    /// have.
    static std::unique_ptr<GLContext> Create(GLContextError* error = nullptr);

    /// Frees every object made in the context. No other thread may hold it.
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    /// False when another thread holds the context.
    bool MakeCurrent() const;

    /// Whether the calling thread holds the context.
    bool IsCurrent() const;

private:
    GLContext() = default;

    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

/// Leaves the calling thread without a context.
void ReleaseCurrentGLContext();

/// What another driver needs in order to share a context's objects.
struct NativeGLHandles {
    void* display = nullptr;
    void* context = nullptr;
};

/// Those of the calling thread's context; null without one.
NativeGLHandles CurrentNativeGLHandles();

/// Remembers which context the calling thread holds, if any, and puts that state back when it goes.
/// One at each entry point hands the host its own context back and frees ours for other threads.
class SavedGLContext {
public:
    SavedGLContext();
    ~SavedGLContext() { Restore(); }
    SavedGLContext(const SavedGLContext&) = delete;
    SavedGLContext& operator=(const SavedGLContext&) = delete;

    void Restore() const;

private:
    unsigned api_;
    void* display_;
    void* drawSurface_;
    void* readSurface_;
    void* context_;
};

}  // namespace voxtrel::platform
