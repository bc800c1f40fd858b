#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace voxtrel::platform {

class Socket;

/// How a process ended: by a signal, which is then named as "SIGKILL" is, or with a status.
struct ProcessEnd {
    std::string signal;
    int status = 0;

    bool operator==(const ProcessEnd&) const = default;
};

/// The process at the other end of a local connection, which a side that waits for it can watch:
/// a process that is stopped or has ended will send nothing more, however long one waits.
class PeerProcess {
public:
    enum class State {
        Running,
        /// By a signal or a debugger, for half a second: a tracer stops it for a moment at each
        /// system call.
        Stopped,
        /// Whether or not its parent has collected it yet. A process that took over its number is
        /// another one.
        Ended,
    };

    /// Nothing when it cannot be found: it has ended, or hides its descriptors from us.
    static std::optional<PeerProcess> Of(const Socket& socket);

    State Watch();

    /// How it ended, where a watch saw it ended before its parent collected it; nothing where
    /// that is not known.
    const std::optional<ProcessEnd>& End() const { return end_; }

private:
    using Clock = std::chrono::steady_clock;

    PeerProcess(int64_t id, uint64_t startTicks) : id_(id), startTicks_(startTicks) {}

    int64_t id_;
    uint64_t startTicks_;  ///< When it started, in the kernel's clock ticks since boot.
    std::optional<Clock::time_point> stoppedSince_;  ///< As last seen.
    std::optional<ProcessEnd> end_;
};

}  // namespace voxtrel::platform
