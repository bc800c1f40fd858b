/*
 * Takes the context's pending errors one at a time, to log and count them or to discard them; the
 * count is atomic, so threads can share it.
 */
#include "render/gl/GLError.h"

#include <atomic>

#include "foundation/log/Log.h"
#include "render/gl/GL.h"

namespace voxtrel {
namespace {

// A lost context reports errors for ever.
constexpr int kMaxDrainedErrors = 1000;

std::atomic<uint64_t> loggedErrorCount = 0;

}  // namespace

// One call takes one error, so further pending ones wait for the next call.
uint32_t CheckGLError(const char* place, int line) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        LogMessage("GL ERROR (%s:%d) - 0x%X", place, line, error);
        ++loggedErrorCount;
    }
    return error;
}

void DrainGLErrors() {
    for (int i = 0; i < kMaxDrainedErrors && glGetError() != GL_NO_ERROR; ++i) {
    }
}

uint64_t GetLoggedGLErrorCount() {
    return loggedErrorCount;
}

}  // namespace voxtrel
