#pragma once

#include "platform/system/CrashGuard.h"

namespace voxtrel {

/// Guards the effect object, its OpenGL context and the states of all instances. It is recursive,
/// and a thread that crashes gives it up.
inline platform::RecoverableMutex& RenderLock() {
    static platform::RecoverableMutex mutex;
    return mutex;
}

}  // namespace voxtrel
