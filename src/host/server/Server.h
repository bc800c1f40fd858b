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
    /// A client that holds the lock is cut off when one message takes it longer than this, from
    /// the last reply to its end, or when it takes so long over a reply.
    std::chrono::milliseconds silentLockHolder = std::chrono::seconds(60);
    /// A server that is to end waits until its clients have left, or have all been idle for
    /// `idleClients`. It waits for as long as any of them renders: one that falls silent while it
    /// holds the lock is cut off after `silentLockHolder`.
    std::chrono::milliseconds idleClients = std::chrono::seconds(3);
};

/// Lends a back end to the other processes of the same user: one thread accepts, and each
/// connection has a `Client` thread, up to `kMaxConnections` at a time. They take the back end's
/// lock, so whoever holds that may start the server before the back end is ready.
class Server {
public:
    /// Beyond this, a connection is refused: each holds a thread.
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
    bool HasActiveClient();

    const platform::Listener listener_;
    RenderBackend& backend_;
    const ServerTimeouts timeouts_;

    std::mutex mutex_;  ///< Guards the list.
    std::list<Connection> connections_;
    std::jthread thread_;
};

}  // namespace voxtrel
