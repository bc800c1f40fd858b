#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/Socket.h"

namespace voxtrel {

class RenderBackend;
struct ClientStatus;

struct ServerTimeouts {
    /// A client that does not hold the lock is closed when a message, the first or the next after a
    /// reply, has not come whole so long after that began.
    std::chrono::milliseconds restingClient = std::chrono::seconds(10);
    /// A client that holds the lock is cut off when it has kept the server waiting so long in all,
    /// for its messages and for taking replies, without rendering a frame. The server's own time
    /// does not count.
    std::chrono::milliseconds lockHolder = std::chrono::seconds(30);
    /// Any client sends a message in one piece, and is cut off when it pauses so long inside one.
    std::chrono::milliseconds messagePause = std::chrono::seconds(2);
    /// A server that is to end waits until its clients have left, or have all been idle for
    /// `idleClients`. It waits while any of them renders, or holds or waits for the lock, but not
    /// for one that has finished no frame in `stalledClients`: it may be stuck in a command.
    std::chrono::milliseconds idleClients = std::chrono::seconds(3);
    std::chrono::milliseconds stalledClients = std::chrono::seconds(10);
};

/// Lends a back end to the other processes of the same user: one thread accepts, and each
/// connection has a `Client` thread, up to `kMaxConnections` at a time. They take the back end's
/// lock, so whoever holds that may start the server before the back end is ready.
class Server {
public:
    /// Each holds a thread. When all are taken, the one that has rested longest between its
    /// messages makes room for a newcomer; only when none rests is a connection refused.
    static constexpr size_t kMaxConnections = 64;

    /// The back end must outlive the server.
    Server(platform::Listener listener, RenderBackend& backend, ServerTimeouts timeouts = {});

    /// Lets the clients finish their renders, cuts off those that remain, and joins every thread.
    /// The caller must not hold the render lock.
    ~Server();

private:
    struct Connection {
        std::shared_ptr<ClientStatus> status;
        std::jthread thread;
    };

    void Run();
    void Admit(platform::Socket socket);
    /// Cuts off the connection that has rested longest; false when none rests.
    bool MakeRoom();
    bool IsWorking(const ClientStatus& status) const;
    bool HasWorkingClient();

    const platform::Listener listener_;
    RenderBackend& backend_;
    const ServerTimeouts timeouts_;

    std::mutex mutex_;  ///< Guards the list.
    std::list<Connection> connections_;
    std::jthread thread_;
};

}  // namespace voxtrel
