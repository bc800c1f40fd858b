#pragma once

/// TCP between the processes of this machine. Nothing here binds or connects to any address but
/// 127.0.0.1, raises a signal, or is inherited by a child process.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "platform/system/Descriptor.h"

namespace voxtrel::platform {

/// One end of a connection, with blocking calls and no delay for small writes. One thread uses it;
/// any may call `Shutdown`.
class Socket {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::time_point kNoDeadline = Clock::time_point::max();

    /// Asked whenever a call has waited `kPatienceInterval` more with no byte moving, with how long
    /// it has waited so: false ends the call, which fails. It may look at the other end's process.
    using Patience = std::function<bool(Clock::duration quiet)>;
    static constexpr std::chrono::milliseconds kPatienceInterval{100};

    Socket() = default;

    /// Not open when nobody listens on the port.
    static Socket Connect(uint16_t port);

    explicit operator bool() const { return static_cast<bool>(descriptor_); }

    /// Sends both as one write. False when the connection broke, or the deadline passed before
    /// all was sent, however steadily the other end took it.
    [[nodiscard]] bool Send(std::span<const uint8_t> head, std::span<const uint8_t> body = {},
                            Clock::time_point deadline = kNoDeadline,
                            const Patience& patience = {}) const;

    /// Fills all of `bytes` before the deadline, or returns false.
    [[nodiscard]] bool Receive(std::span<uint8_t> bytes, Clock::time_point deadline = kNoDeadline,
                               const Patience& patience = {}) const;

    /// Ends the connection, and wakes a thread that waits on it.
    void Shutdown() const;

    /// False also when the other end's owner cannot be found, as before it has been accepted. One
    /// question to the kernel, however many connections the machine has.
    bool IsPeerSameUser() const;
    /// The process that holds the other end, the same for each connection that it opens. Nothing
    /// when that cannot be found: the process has ended, or hides its descriptors from us.
    std::optional<int64_t> PeerProcess() const;

    /// Whether the listener on the port is this user's, which a connection may know before it
    /// is accepted. Nothing when nobody listens there.
    static std::optional<bool> IsListenerSameUser(uint16_t port);

private:
    friend class Listener;
    explicit Socket(Descriptor descriptor);

    Descriptor descriptor_;
};

/// The sole holder of a port. One thread accepts; any may call `Shutdown`.
class Listener {
public:
    Listener() = default;

    /// Not open when the port is taken.
    static Listener Open(uint16_t port);

    explicit operator bool() const { return static_cast<bool>(descriptor_); }

    /// Waits for a connection. After `Shutdown` it gives a socket that is not open.
    Socket Accept() const;
    void Shutdown() const;

private:
    explicit Listener(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}

    Descriptor descriptor_;
};

}  // namespace voxtrel::platform
