/*
 * Makes an OpenGL context through EGL without a window, and saves and restores the one that a
 * thread holds. Creation goes from display to config, surface and context, each needing the one
 * before, and stops at the first failure. Which context is current, and which API is bound, is
 * state that EGL keeps for each thread, so the code here asks EGL instead of keeping its own
 * record.
 */
#include "platform/gl/GLContext.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace voxtrel::platform {
namespace {

// Nothing is shown on the surface, but draws with framebuffer 0 bound fail without one.
constexpr EGLint kSurfaceSize = 10;

bool Initialize(EGLDisplay display) {
    // Initializing a display again succeeds without effect, so one that is already in use passes
    // too.
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr);
}

/// Drivers without the surfaceless platform offer their graphics card as a device.
EGLDisplay GetFirstDeviceDisplay() {
    const auto queryDevices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    EGLDeviceEXT device = nullptr;
    EGLint count = 0;
    // The query can succeed and still find no device, hence the check of `count`.
    if (!queryDevices || !queryDevices(1, &device, &count) || count == 0) return EGL_NO_DISPLAY;
    return eglGetPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
}

/// A display is shared with everything else in the process that asks for the same one, so it is
/// never terminated.
EGLDisplay OpenDisplay() {
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Getting a display does not prove that it works; only initialization does, so that decides
    // whether the device is tried.
    if (Initialize(display)) return display;
    display = GetFirstDeviceDisplay();
    return Initialize(display) ? display : EGL_NO_DISPLAY;
}

EGLConfig ChooseConfig(EGLDisplay display) {
    // clang-format off
    constexpr EGLint kAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_NONE};
    // clang-format on
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also reports success when no config matches, with a count of 0.
    return eglChooseConfig(display, kAttributes, &config, 1, &count) && count > 0 ? config
                                                                                  : nullptr;
}

EGLSurface CreateHiddenSurface(EGLDisplay display, EGLConfig config) {
    constexpr EGLint kAttributes[] = {EGL_WIDTH, kSurfaceSize, EGL_HEIGHT, kSurfaceSize, EGL_NONE};
    return eglCreatePbufferSurface(display, config, kAttributes);
}

EGLContext CreateCoreContext(EGLDisplay display, EGLConfig config) {
    // clang-format off
    constexpr EGLint kAttributes[] = {
        EGL_CONTEXT_MAJOR_VERSION, 3,
        EGL_CONTEXT_MINOR_VERSION, 3,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
        EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE, EGL_TRUE,
        EGL_NONE};
    // clang-format on
    if (!eglBindAPI(EGL_OPENGL_API)) return EGL_NO_CONTEXT;
    // The context is made for the API bound to the thread, so the bind has to come first. It stays
    // bound after the return.
    return eglCreateContext(display, config, EGL_NO_CONTEXT, kAttributes);
}

}  // namespace

std::unique_ptr<GLContext> GLContext::Create(GLContextError* error) {
    GLContextError ignored;
    GLContextError& step = error ? *error : ignored;
    // `step` names each stage before it is tried, so an early return leaves the right reason
    // behind. The destructor then frees whatever `result` holds by that point.
    std::unique_ptr<GLContext> result(new GLContext);

    step = GLContextError::NoDisplay;
    result->display_ = OpenDisplay();
    if (!result->display_) return nullptr;

    step = GLContextError::NoSurface;
    const EGLConfig config = ChooseConfig(result->display_);
    // Without a config the surface stays null, so both failures are reported as NoSurface.
    if (config) result->surface_ = CreateHiddenSurface(result->display_, config);
    if (!result->surface_) return nullptr;

    step = GLContextError::NoContext;
    result->context_ = CreateCoreContext(result->display_, config);
    if (!result->context_) return nullptr;

    step = GLContextError::None;
    return result;
}

GLContext::~GLContext() {
    if (context_) {
        // EGL puts off destroying a context while it is current, so it is released first. That
        // also frees the surface from use before it is destroyed.
        if (IsCurrent()) ReleaseCurrentGLContext();
        eglDestroyContext(display_, context_);
    }
    if (surface_) eglDestroySurface(display_, surface_);
}

// Takes the place of any context that the thread held, so a `SavedGLContext` has to be made before
// this call to bring that one back.
bool GLContext::MakeCurrent() const {
    // The choice of API belongs to the thread, and starts out as OpenGL ES.
    return IsCurrent() ||
           (eglBindAPI(EGL_OPENGL_API) && eglMakeCurrent(display_, surface_, surface_, context_));
}

bool GLContext::IsCurrent() const {
    return eglGetCurrentContext() == context_;
}

void ReleaseCurrentGLContext() {
    const EGLDisplay display = eglGetCurrentDisplay();
    // Lets go of whichever context is current, even one not made here.
    if (display) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

NativeGLHandles CurrentNativeGLHandles() {
    return {eglGetCurrentDisplay(), eglGetCurrentContext()};
}

SavedGLContext::SavedGLContext()
    : api_(eglQueryAPI()),
      display_(eglGetCurrentDisplay()),
      drawSurface_(eglGetCurrentSurface(EGL_DRAW)),
      readSurface_(eglGetCurrentSurface(EGL_READ)),
      context_(eglGetCurrentContext()) {}

// Releasing comes first, so that a thread that held no context when this was saved ends with none.
// A second call, such as the destructor's after an explicit one, finds the state already back and
// changes nothing.
void SavedGLContext::Restore() const {
    const bool changed = eglGetCurrentContext() != context_;
    if (changed) ReleaseCurrentGLContext();
    if (eglQueryAPI() != api_) eglBindAPI(api_);
    if (changed && context_) eglMakeCurrent(display_, drawSurface_, readSurface_, context_);
}

}  // namespace voxtrel::platform
