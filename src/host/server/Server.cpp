#include "host/server/Server.h"

#include <algorithm>
#include <new>
#include <thread>

#include "foundation/log/CrashDump.h"
#include "foundation/log/Log.h"
#include "host/server/Client.h"
#include "host/server/KeptMemory.h"
#include "host/server/RenderLease.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPollInterval{20};

/// Connections that were cut off to make room may still be giving back what they held.
constexpr size_t kMaxThreads = 2 * Server::kMaxConnections;

/// What a connection's thread takes of the address space: its stack, and a heap of its own, which
/// the C library reserves for a thread when those of the threads that have ended are all taken,
/// and does without when it cannot. A thread may take no more than a quarter of what the process
/// may still have, so that the rest is left for rendering; but the first is served while its stack
/// fits, since rendering for it is what the rest is for.
constexpr uint64_t kThreadHeapBytes = uint64_t{64} << 20;
constexpr uint64_t kShareOfMemoryLeft = 4;

constexpr double kMB = 1 << 20;

/// The accept loop reads the kernel's table of connections and starts threads, and goes no deeper.
constexpr size_t kAcceptStackBytes = size_t{256} << 10;

bool IsLeaving(const ClientStatus& status) {
    return status.leaving || status.finished;
}

/// One that rests and was cut off ends at once, unless it must wait for the lock to give back what
/// it kept; a newcomer does not wait so long.
constexpr std::chrono::milliseconds kLeavingWait{250};
constexpr std::chrono::milliseconds kLeavingPoll{5};

/// A refused client hears why, so that it can say so, or render by itself.
void Refuse(const platform::Socket& socket) {
    constexpr std::chrono::milliseconds kTelling{100};
    static_cast<void>(socket.Send(BytesOf(ServerReply::Busy), {}, Clock::now() + kTelling));
}

void DescribeClient(const char* verb, const ClientStatus& status) {
    const ServerCommand command = status.command;
    if (command == ServerCommand::Lock) {
        LogMessage("SERVER: %s client %d, which waits for the lock", verb, status.number);
        return;
    }
    if (command == ClientStatus::kNoCommand) {
        LogMessage("SERVER: %s client %d, %s", verb, status.number,
                   status.holdsLock ? "which holds the lock" : "between its commands");
        return;
    }
    const double seconds =
        std::chrono::duration<double>(Clock::now() - status.commandStart.load()).count();
    LogMessage("SERVER: %s client %d, inside command %d for %.1f s", verb, status.number,
               static_cast<int>(command), seconds);
}

}  // namespace

Server::Server(platform::Listener listener, RenderBackend& backend, ServerTimeouts timeouts)
    : listener_(std::move(listener)),
      backend_(backend),
      timeouts_(timeouts),
      lease_(std::make_shared<RenderLease>(backend, timeouts.turn)),
      memory_(std::make_shared<KeptMemory>()),
      heartbeat_([this] { return ListClients(); }),
      thread_(platform::Thread::Start(kAcceptStackBytes,
                                      [this] { RunWithCrashFilter([this] { Run(); }); })) {
    if (!thread_) {
        LogMessage("SERVER: The rendering server did not start: its thread would not (%s)",
                   thread_.Failure().c_str());
    }
}

Server::~Server() {
    if (!closed_) static_cast<void>(Close());
}

bool Server::Close() {
    if (std::exchange(closed_, true)) return leftNone_;

    // A background render may have frames left after the one that hosts us has ended.
    const Clock::time_point giveUp = Clock::now() + timeouts_.lastFrames;
    while (HasWorkingClient() && Clock::now() < giveUp) std::this_thread::sleep_for(kPollInterval);

    listener_.Shutdown();
    thread_.Join();

    // All of them before any join: one may be waiting for the lock that another holds.
    {
        const std::scoped_lock lock(mutex_);
        for (const Connection& connection : connections_) {
            if (connection.status->finished) continue;
            DescribeClient("Ending", *connection.status);
            connection.status->socket.Shutdown();
        }
    }
    lease_->Close();
    const Clock::time_point cutOff = Clock::now() + timeouts_.cutOff;
    while (!AllClientsLeft() && Clock::now() < cutOff) std::this_thread::sleep_for(kPollInterval);

    heartbeat_.Stop();
    leftNone_ = ReleaseThreads();
    LogMessage("SERVER: Voxtrel rendering server shutdown");
    return leftNone_;
}

bool Server::ReleaseThreads() {
    const std::scoped_lock lock(mutex_);
    bool leftNone = true;
    for (Connection& connection : connections_) {
        if (connection.status->finished) {
            connection.thread.Join();
            continue;
        }
        DescribeClient("Left running", *connection.status);
        connection.thread.Detach();
        leftNone = false;
    }
    connections_.clear();
    return leftNone;
}

void Server::lock() {
    lease_->TakeAhead();
}

void Server::unlock() {
    lease_->GiveBack();
}

void Server::Run() {
    LogMessage("SERVER: Voxtrel rendering server started");
    while (platform::Socket socket = listener_.Accept()) {
        // A scene names files, which we would read with our rights and hand back as pixels.
        if (!socket.IsPeerSameUser()) {
            LogMessage("SERVER: Refused a client that is not known to be this user's");
            continue;
        }
        // Past the weigh, others may have taken what it counted on: that costs one connection,
        // and not the loop that serves the rest.
        try {
            Admit(std::move(socket));
        } catch (const std::bad_alloc&) {
            LogMessage("SERVER: Refused a client, for want of memory");
        }
    }
}

void Server::Admit(platform::Socket socket) {
    const std::scoped_lock lock(mutex_);
    ForgetFinished();
    const size_t open = CountOpen();
    if (connections_.size() >= kMaxThreads || (open >= kMaxConnections && !MakeRoom())) {
        LogMessage("SERVER: Refused a client: %zu are connected already", open);
        return Refuse(socket);
    }
    // Memory is room too: one that rests gives it up for a newcomer, once its thread has ended.
    if (!ThreadFits(/*sayWhy=*/false)) {
        const std::shared_ptr<ClientStatus> resting = MakeRoom();
        if (resting) AwaitLeaving(*resting);
        if (!ThreadFits(/*sayWhy=*/true)) return Refuse(socket);
    }

    const auto status = std::make_shared<ClientStatus>(std::move(socket), ++admitted_);
    const ClientLimits limits{timeouts_.restingClient, timeouts_.lockHolder,
                              timeouts_.messagePause};
    platform::Thread thread =
        Client::Start(std::make_unique<Client>(status, backend_, lease_, memory_, limits));
    if (!thread) {
        LogMessage("SERVER: Refused a client: its thread did not start (%s)",
                   thread.Failure().c_str());
        return Refuse(status->socket);
    }
    LogMessage("SERVER: Accepted client");
    connections_.push_back({status, std::move(thread)});
    mostThreads_ = std::max(mostThreads_, connections_.size());
}

void Server::ForgetFinished() {
    connections_.remove_if([](const Connection& old) { return old.status->finished.load(); });
}

size_t Server::CountOpen() const {
    return static_cast<size_t>(std::ranges::count_if(
        connections_, [](const Connection& connection) { return !IsLeaving(*connection.status); }));
}

bool Server::ThreadFits(bool sayWhy) const {
    // A thread whose heap an ended one left needs none of its own.
    const bool needsHeap = connections_.size() >= mostThreads_;
    const uint64_t weight = Client::kStackBytes + (needsHeap ? kThreadHeapBytes : 0);
    const uint64_t needed = CountOpen() == 0 ? Client::kStackBytes : kShareOfMemoryLeft * weight;
    const uint64_t left = platform::GetAvailableMemoryBytes();
    if (left >= needed) return true;
    if (sayWhy) {
        LogMessage(
            "SERVER: Refused a client: its thread would take %.0f MB, more than a quarter "
            "of the %.0f MB left",
            static_cast<double>(weight) / kMB, static_cast<double>(left) / kMB);
    }
    return false;
}

void Server::AwaitLeaving(const ClientStatus& status) {
    const Clock::time_point giveUp = Clock::now() + kLeavingWait;
    while (!status.finished && Clock::now() < giveUp) std::this_thread::sleep_for(kLeavingPoll);
    ForgetFinished();
}

std::shared_ptr<ClientStatus> Server::MakeRoom() {
    const Connection* longest = nullptr;
    for (const Connection& connection : connections_) {
        const ClientStatus& status = *connection.status;
        const bool rests = !IsLeaving(status) && !status.holdsLock &&
                           status.idleSince.load() != ClientStatus::Clock::time_point::max();
        if (rests && (!longest || status.idleSince.load() < longest->status->idleSince.load())) {
            longest = &connection;
        }
    }
    if (!longest) return nullptr;
    longest->status->leaving = true;
    longest->status->socket.Shutdown();
    return longest->status;
}

// One that has not greeted yet has rendered nothing, and a stream of them would keep the server
// to the end of `lastFrames`.
bool Server::IsWorking(const ClientStatus& status) const {
    const bool isRendering =
        status.holdsLock || status.idleSince.load() > Clock::now() - timeouts_.idleClients;
    return !IsLeaving(status) && status.greeted && isRendering;
}

bool Server::HasWorkingClient() {
    const std::scoped_lock lock(mutex_);
    return std::ranges::any_of(connections_, [this](const Connection& connection) {
        return IsWorking(*connection.status);
    });
}

bool Server::AllClientsLeft() {
    const std::scoped_lock lock(mutex_);
    return std::ranges::all_of(connections_, [](const Connection& connection) {
        return connection.status->finished.load();
    });
}

std::vector<std::shared_ptr<ClientStatus>> Server::ListClients() {
    const std::scoped_lock lock(mutex_);
    std::vector<std::shared_ptr<ClientStatus>> clients;
    for (const Connection& connection : connections_) clients.push_back(connection.status);
    return clients;
}

}  // namespace voxtrel
