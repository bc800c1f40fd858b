#include "host/server/Server.h"

#include <algorithm>

#include "foundation/log/CrashDump.h"
#include "foundation/log/Log.h"
#include "host/server/Client.h"

namespace voxtrel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPollInterval{20};

/// Connections that were cut off to make room may still be giving back what they held.
constexpr size_t kMaxThreads = 2 * Server::kMaxConnections;

bool IsLeaving(const ClientStatus& status) {
    return status.leaving || status.finished;
}

}  // namespace

Server::Server(platform::Listener listener, RenderBackend& backend, ServerTimeouts timeouts)
    : listener_(std::move(listener)),
      backend_(backend),
      timeouts_(timeouts),
      thread_([this] { RunWithCrashFilter([this] { Run(); }); }) {}

Server::~Server() {
    // A background render may have many frames left after the one that hosts us has ended.
    while (HasWorkingClient()) std::this_thread::sleep_for(kPollInterval);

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
    const auto open = std::ranges::count_if(
        connections_, [](const Connection& connection) { return !IsLeaving(*connection.status); });
    if (connections_.size() >= kMaxThreads ||
        (static_cast<size_t>(open) >= kMaxConnections && !MakeRoom())) {
        LogMessage("SERVER: Refused a client: %zu are connected already", open);
        return;
    }

    LogMessage("SERVER: Accepted client");
    const auto status = std::make_shared<ClientStatus>(std::move(socket));
    const ClientLimits limits{timeouts_.restingClient, timeouts_.lockHolder,
                              timeouts_.messagePause};
    auto client = std::make_unique<Client>(status, backend_, limits);
    connections_.push_back({status, KXThread::Start(std::move(client))});
}

bool Server::MakeRoom() {
    ClientStatus* longest = nullptr;
    for (const Connection& connection : connections_) {
        ClientStatus& status = *connection.status;
        const bool rests = !IsLeaving(status) && !status.holdsLock &&
                           status.idleSince.load() != ClientStatus::Clock::time_point::max();
        if (rests && (!longest || status.idleSince.load() < longest->idleSince.load())) {
            longest = &status;
        }
    }
    if (!longest) return false;
    longest->leaving = true;
    longest->socket.Shutdown();
    return true;
}

bool Server::IsWorking(const ClientStatus& status) const {
    const Clock::time_point now = Clock::now();
    const bool isRendering =
        status.holdsLock || status.idleSince.load() > now - timeouts_.idleClients;
    const bool isStalled = status.lastFrame.load() < now - timeouts_.stalledClients;
    return !IsLeaving(status) && isRendering && !isStalled;
}

bool Server::HasWorkingClient() {
    const std::scoped_lock lock(mutex_);
    return std::ranges::any_of(connections_, [this](const Connection& connection) {
        return IsWorking(*connection.status);
    });
}

}  // namespace voxtrel
