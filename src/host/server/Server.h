#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "host/server/Heartbeat.h"
#include "platform/net/Socket.h"
#include "platform/system/Thread.h"

namespace voxtrel {

class KeptMemory;
class RenderBackend;
class RenderLease;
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
    /// A greeting comes within it of connecting.
    std::chrono::milliseconds messagePause = std::chrono::seconds(2);
    /// While anyone else waits for the lock, a client that has held it so long in all, however
    /// many frames it rendered and however long the server worked for it, may finish the frame in
    /// progress, however long the server works at it, and begin nothing more: a frame that is cut
    /// off is lost. While it keeps the server waiting inside the frame, `lockHolder` bounds it.
    /// The connections of one process share one such turn while another process waits.
    std::chrono::milliseconds turn = std::chrono::seconds(10);
    /// A server that is to end waits until its clients have left, or have all been idle for
    /// `idleClients`, and no longer than `lastFrames` in all. It waits while any of them renders,
    /// or holds or waits for the lock.
    std::chrono::milliseconds idleClients = std::chrono::seconds(3);
    std::chrono::milliseconds lastFrames = std::chrono::seconds(10);
    /// Then it cuts off the rest, and leaves running any that is still inside a command so long
    /// after: a command cannot be stopped, and the process's exit ends it.
    std::chrono::milliseconds cutOff = std::chrono::seconds(2);
};

/// Lends a back end to the other processes of the same user: one thread accepts, and each
/// connection has a `Client` thread, up to `kMaxConnections` at a time and as many as the memory
/// that the process may have allows. They take turns at the back end's lock, a turn for each
/// process however many connections it opens, so whoever holds that may start the server before
/// the back end is ready.
class Server {
public:
    /// Each holds a thread. When all are taken, the one that has rested longest between its
    /// messages makes room for a newcomer; only when none rests is a connection refused.
    static constexpr size_t kMaxConnections = 64;

    /// The back end must outlive the server, and its threads when `Close` leaves some running.
    Server(platform::Listener listener, RenderBackend& backend, ServerTimeouts timeouts = {});
    /// Closes it, if that has not been done.
    ~Server();

    /// Lets the clients finish their renders, cuts off those that remain, and waits a little for
    /// them to leave. False when some are still inside a command and were left running: the back
    /// end must then last until the process ends. The caller must not hold the render lock.
    [[nodiscard]] bool Close();

    /// False when its thread could not start: nobody is served, and the port should be let go.
    bool IsServing() const { return static_cast<bool>(thread_); }

    /// For the hosting process's own renders: they go ahead of the clients that wait.
    void lock();
    void unlock();

private:
    struct Connection {
        std::shared_ptr<ClientStatus> status;
        platform::Thread thread;
    };

    void Run();
    void Admit(platform::Socket socket);
    // Under the mutex.
    void ForgetFinished();
    size_t CountOpen() const;
    /// Whether the thread of another connection fits in what the process may have.
    bool ThreadFits(bool sayWhy) const;
    /// Cuts off the connection that has rested longest; nothing when none rests.
    std::shared_ptr<ClientStatus> MakeRoom();
    /// Waits a little for a connection that was cut off to end, and joins its thread.
    void AwaitLeaving(const ClientStatus& status);
    bool IsWorking(const ClientStatus& status) const;
    bool HasWorkingClient();
    bool AllClientsLeft();
    std::vector<std::shared_ptr<ClientStatus>> ListClients();
    /// Joins the threads that have ended, and lets go of the others, saying what they are doing.
    bool ReleaseThreads();

    const platform::Listener listener_;
    RenderBackend& backend_;
    const ServerTimeouts timeouts_;
    // Shared with clients that may outlive us.
    const std::shared_ptr<RenderLease> lease_;
    const std::shared_ptr<KeptMemory> memory_;

    std::mutex mutex_;  ///< Guards the list and the count.
    std::list<Connection> connections_;
    int admitted_ = 0;
    size_t mostThreads_ = 0;  ///< At once, so far.
    bool closed_ = false;
    bool leftNone_ = true;
    Heartbeat heartbeat_;
    platform::Thread thread_;
};

}  // namespace voxtrel
