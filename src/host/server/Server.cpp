#include "host/server/Server.h"

#include <algorithm>

#include "foundation/log/CrashDump.h"
#include "foundation/log/Log.h"
#include "host/server/Client.h"

namespace voxtrel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPollInterval{20};

}  // namespace

Server::Server(platform::Listener listener, RenderBackend& backend, ServerTimeouts timeouts)
    : listener_(std::move(listener)),
      backend_(backend),
      timeouts_(timeouts),
      thread_([this] { RunWithCrashFilter([this] { Run(); }); }) {}

Server::~Server() {
    // A background render may have many frames left after the one that hosts us has ended.
    while (HasActiveClient()) std::this_thread::sleep_for(kPollInterval);

    listener_.Shutdown();
    thread_.join();

    // All of them before any join: one may be waiting for the lock that another holds.
    for (const Connection& connection : connections_) connection.status->socket.Shutdown();
    connections_.clear();
    LogMessage("SERVER: Voxtrel rendering server shutdown");
}

void Server::Run() {
    LogMessage("SERVER: Voxtrel rendering server started");
    while (platform::Socket socket = listener_.Accept()) {
        // A scene names files, which we would read with our rights and hand back as pixels.
        if (socket.IsPeerSameUser()) {
            Admit(std::move(socket));
        } else {
            LogMessage("SERVER: Refused a client that is not known to be this user's");
        }
    }
}

void Server::Admit(platform::Socket socket) {
    const std::scoped_lock lock(mutex_);
    connections_.remove_if([](const Connection& old) { return old.status->finished.load(); });
    if (connections_.size() >= kMaxConnections) {
        LogMessage("SERVER: Refused a client: %zu are connected already", connections_.size());
        return;
    }

    LogMessage("SERVER: Accepted client");
    const auto status = std::make_shared<ClientStatus>(std::move(socket));
    auto client = std::make_unique<Client>(status, backend_, timeouts_.silentLockHolder);
    connections_.push_back({status, KXThread::Start(std::move(client))});
}

bool Server::HasActiveClient() {
    const std::scoped_lock lock(mutex_);
    return std::ranges::any_of(connections_, [this](const Connection& connection) {
        const ClientStatus& status = *connection.status;
        const bool isRendering =
            status.holdsLock || status.idleSince.load() > Clock::now() - timeouts_.idleClients;
        return !status.finished && isRendering;
    });
}

}  // namespace voxtrel
