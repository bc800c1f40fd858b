#include "host/server/Heartbeat.h"

#include "foundation/log/CrashDump.h"
#include "foundation/log/Log.h"
#include "host/server/Client.h"

namespace voxtrel {
namespace {

using Clock = ClientStatus::Clock;

/// It only walks a list and sends a word to each.
constexpr size_t kStackBytes = size_t{256} << 10;

/// A socket that has no room left for a word holds a great many of them already.
constexpr std::chrono::milliseconds kSendLimit{100};

void Beat(ClientStatus& client) {
    const std::scoped_lock lock(client.sending);
    const Clock::time_point now = Clock::now();
    if (!client.awaitsReply || now - client.lastWord < kHeartbeatInterval) return;
    client.lastWord = now;
    if (!client.socket.Send(BytesOf(ServerReply::Working), {}, now + kSendLimit)) {
        // A word that went in part would garble the reply.
        client.socket.Shutdown();
    }
}

}  // namespace

Heartbeat::Heartbeat(Clients clients)
    : clients_(std::move(clients)),
      thread_(
          platform::Thread::Start(kStackBytes, [this] { RunWithCrashFilter([this] { Run(); }); })) {
    if (!thread_) {
        LogMessage("SERVER: The heartbeat did not start (%s): clients leave a long command",
                   thread_.Failure().c_str());
    }
}

void Heartbeat::Stop() {
    {
        const std::scoped_lock lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    thread_.Join();
}

void Heartbeat::Run() {
    // Half the interval, so that no client waits much longer than it between words.
    constexpr auto kTick =
        std::chrono::duration_cast<std::chrono::milliseconds>(kHeartbeatInterval) / 2;
    std::unique_lock lock(mutex_);
    while (!stopping_.wait_for(lock, kTick, [this] { return stopped_; })) {
        lock.unlock();
        for (const std::shared_ptr<ClientStatus>& client : clients_()) Beat(*client);
        lock.lock();
    }
}

}  // namespace voxtrel
