#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "foundation/threads/KXThread.h"
#include "platform/net/Socket.h"

namespace voxtrel {

class CommandExecutor;
class RenderBackend;

/// What the server watches of a connection.
struct ClientStatus {
    using Clock = std::chrono::steady_clock;

    explicit ClientStatus(platform::Socket socket) : socket(std::move(socket)) {}

    const platform::Socket socket;
    std::atomic<Clock::time_point> idleSince = Clock::now();  ///< In the future during a command.
    std::atomic<bool> holdsLock = false;  ///< Between a frame's first command and its last.
    std::atomic<bool> finished = false;   ///< Nothing of the client's is left in the back end.
};

/// The server's thread for one connection. It ends when the socket does, or at the first message
/// that breaks the protocol.
class Client final : public KXThread {
public:
    Client(std::shared_ptr<ClientStatus> status, RenderBackend& backend,
           std::chrono::milliseconds lockTimeout);
    ~Client() override;

private:
    void Run() override;
    bool ServeMessage(CommandExecutor& executor);
    /// How long a client that holds the lock has for its next message, or for taking a reply.
    platform::Socket::Clock::time_point LockHolderDeadline(const CommandExecutor& executor) const;

    const std::shared_ptr<ClientStatus> status_;
    RenderBackend& backend_;
    const std::chrono::milliseconds lockTimeout_;
    std::vector<uint8_t> smallMessage_;
};

}  // namespace voxtrel
