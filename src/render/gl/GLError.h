#pragma once

#include <cstdint>

namespace voxtrel {

/// Reads one pending OpenGL error, logs it, and returns it; 0 when there is none. `place` and
/// `line` name the check in users' logs, so they stay the same when the code moves.
uint32_t CheckGLError(const char* place, int line);

/// Drops the pending errors without a word.
void DrainGLErrors();

/// How many errors `CheckGLError` has logged in this process.
uint64_t GetLoggedGLErrorCount();

}  // namespace voxtrel
