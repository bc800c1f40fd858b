#include "host/server/Client.h"

#include "foundation/log/CrashDump.h"
#include "foundation/log/Log.h"
#include "host/server/CommandExecutor.h"
#include "platform/gl/GLContext.h"

namespace voxtrel {
namespace {

/// Messages up to this size need no allocation.
constexpr size_t kSmallMessageBytes = 102400;

/// A command that crashes is refused. The lock is still held then, and is given back in good order.
std::optional<CommandExecutor::Answer> ExecuteGuarded(CommandExecutor& executor, ByteView message) {
    const auto command = ByteReader(message).Read<ServerCommand>();
    std::optional<CommandExecutor::Answer> answer;
    const bool survived = RunWithCrashFilter(
        [&] { answer = executor.Execute(command, message.subspan(sizeof command)); });
    if (!survived) platform::ReleaseCurrentGLContext();
    if (!answer) LogMessage("SERVER: Refused command %d", static_cast<int>(command));
    return answer;
}

}  // namespace

Client::Client(std::shared_ptr<ClientStatus> status, RenderBackend& backend,
               std::chrono::milliseconds lockTimeout)
    : status_(std::move(status)),
      backend_(backend),
      lockTimeout_(lockTimeout),
      smallMessage_(kSmallMessageBytes) {}

Client::~Client() {
    status_->socket.Shutdown();
    LogMessage("SERVER: Client disconnected");
    status_->finished = true;
}

void Client::Run() {
    CommandExecutor executor(backend_);
    while (ServeMessage(executor)) {
    }

    // The peer need not wait while the executor queues for the lock to clean up.
    status_->socket.Shutdown();
}

bool Client::ServeMessage(CommandExecutor& executor) {
    const platform::Socket& socket = status_->socket;
    uint32_t length = 0;
    const platform::Socket::Clock::time_point deadline = LockHolderDeadline(executor);
    if (!socket.Receive(WritableBytesOf(length), deadline)) return false;
    if (length < sizeof(ServerCommand) || length - sizeof(ServerCommand) > kMaxPayloadBytes) {
        return false;
    }

    // Left untouched, so that a false length costs no memory.
    std::unique_ptr<uint8_t[]> largeMessage;
    if (length > kSmallMessageBytes)
        largeMessage = std::make_unique_for_overwrite<uint8_t[]>(length);
    const std::span message(largeMessage ? largeMessage.get() : smallMessage_.data(), length);
    if (!socket.Receive(message, deadline)) return false;

    status_->idleSince = ClientStatus::Clock::time_point::max();
    const std::optional<CommandExecutor::Answer> answer = ExecuteGuarded(executor, message);
    status_->idleSince = ClientStatus::Clock::now();
    status_->holdsLock = executor.HoldsLock();
    return answer &&
           socket.Send(BytesOf(answer->reply), answer->data, LockHolderDeadline(executor));
}

// The limit bounds a whole message, so that a client cannot keep the lock by trickling bytes.
platform::Socket::Clock::time_point Client::LockHolderDeadline(
    const CommandExecutor& executor) const {
    if (!executor.HoldsLock()) return platform::Socket::kNoDeadline;
    return platform::Socket::Clock::now() + lockTimeout_;
}

}  // namespace voxtrel
