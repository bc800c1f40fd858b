#pragma once

// Shared by the sources of this folder; not part of the layer's interface.
//
// A fault handler that tells where the fault came from walks the stack, and the unwinder reads the
// code at each address that it meets: where a call went through a freed or broken pointer to where
// no code is, the walk faults too. The handler runs with the fault signals blocked, and the system
// ends a process at once, and without a word, where a blocked fault comes. Here such a fault ends
// the walk alone.

#include <span>

namespace voxtrel::platform {

/// Enough to see past the handler's own frames, and a host's, to the code that faulted.
inline constexpr int kMaxHandlerFrames = 64;

/// Loads the unwinder, which its first use does and a signal handler must not: before any handler
/// that walks the stack can run.
void LoadUnwinder();

/// Runs `walk` from a signal handler, with the faults of reading memory let in. False where it
/// faulted, and was cut short there. The handler of those faults calls `EndFaultedWalk` first.
bool RunWalk(void (*walk)(void* context), void* context);

/// Where this thread faulted inside `RunWalk`, returns there.
void EndFaultedWalk(int signal);

/// `backtrace`, from a signal handler: the frames that it found before it faulted, if it did.
int BacktraceInHandler(std::span<void*> frames);

}  // namespace voxtrel::platform
