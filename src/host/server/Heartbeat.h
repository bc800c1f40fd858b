#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/system/Thread.h"

namespace voxtrel {

struct ClientStatus;

/// Tells each client whose command has run for `kHeartbeatInterval` that the server is still at
/// it, and again as often, until the reply goes. So a client that waits for a frame, or for the
/// lock, can leave a server that has stopped or hangs without waiting for the longest frame.
///
/// Its own thread sends the words, under each client's `sending`. A client that does not take them
/// for so long that they no longer fit in its socket is cut off.
class Heartbeat {
public:
    using Clients = std::function<std::vector<std::shared_ptr<ClientStatus>>()>;

    /// `clients` lists the connections; it is called on the heartbeat's thread until `Stop`.
    explicit Heartbeat(Clients clients);
    ~Heartbeat() { Stop(); }
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    void Stop();

private:
    void Run();

    const Clients clients_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    platform::Thread thread_;
};

}  // namespace voxtrel
