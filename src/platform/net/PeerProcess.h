#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace voxtrel::platform {

class Socket;

/// The process at the other end of a local connection, which a side that waits for it can watch:
/// a process that is stopped or has ended will send nothing more, however long one waits.
class PeerProcess {
public:
    /// Nothing when it cannot be found: it has ended, or hides its descriptors from us.
    static std::optional<PeerProcess> Of(const Socket& socket);

    /// False once it has ended, whether or not its parent has collected it yet, and once it has
    /// been stopped by a signal or a debugger for half a second: a tracer stops it for a moment at
    /// each system call. A process that took over its number is another one.
    bool IsRunning();

private:
    using Clock = std::chrono::steady_clock;

    PeerProcess(int64_t id, uint64_t startTicks) : id_(id), startTicks_(startTicks) {}

    int64_t id_;
    uint64_t startTicks_;  ///< When it started, in the kernel's clock ticks since boot.
    std::optional<Clock::time_point> stoppedSince_;  ///< As last seen.
};

}  // namespace voxtrel::platform
