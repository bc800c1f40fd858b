#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace voxtrel::platform {

/// How a function run by `RunForked` ended.
struct ForkedEnding {
    enum class Kind {
        Returned,    ///< The function returned.
        Threw,       ///< An exception left it.
        Exited,      ///< Something in it ended the process; `code` is the exit status.
        Signalled,   ///< A signal ended it; `code` is the signal.
        TimedOut,    ///< It was still running at the deadline, and was killed.
        NotStarted,  ///< No child could be made; `code` is the system's error.
        Lost,        ///< How it ended cannot be learnt; `code` is the system's error.
    };

    Kind kind = Kind::NotStarted;
    int code = 0;
    /// The last line that the child wrote on stdout or stderr, where a library that ends its
    /// process says why.
    std::string lastLine;
};

/// Runs `work` in a child process, a copy of this one, and waits at most `deadline` for it to
/// end, killing it past that. For work that may end the process it runs in: a driver that exits
/// on an error, or crashes.
///
/// The child runs none of this process's exit handlers, which would wait for threads that the
/// child does not have, and its faults end it, whatever handlers this process keeps for them.
/// Its output goes to the parent, which keeps the last line. Nothing of this process's own state
/// changes. The copy holds only the calling thread, so `work` must not need another thread of
/// this process, nor a lock that one may hold, and a child that waits for one is killed at the
/// deadline.
ForkedEnding RunForked(const std::function<void()>& work, std::chrono::milliseconds deadline);

}  // namespace voxtrel::platform
