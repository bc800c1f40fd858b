#include "host/server/Client.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "foundation/log/CrashDump.h"
#include "foundation/log/Log.h"
#include "host/server/CommandExecutor.h"
#include "platform/gl/GLContext.h"

namespace voxtrel {
namespace {

using Intake = CommandExecutor::Intake;

/// Messages up to this size need no allocation.
constexpr size_t kSmallMessageBytes = 102400;

/// A longer message is given this much at once, untouched until its bytes come. Beyond it, its
/// buffer doubles as they come, so that a length which the client claims and does not send costs
/// at most as much again as what it did send.
constexpr size_t kFirstLargeBytes = size_t{64} << 20;

/// Each must come within the pause that a client may make inside a message.
constexpr size_t kPieceBytes = size_t{1} << 20;

/// For the word that tells a client why it was cut off, which its socket has room for.
constexpr std::chrono::milliseconds kFarewellTime{100};

/// How soon a holder whose turn is over hears that someone has begun to wait.
constexpr std::chrono::milliseconds kOverdueCheck{50};

/// A command that crashes is refused. The lock is still held then, and is given back in good order.
std::optional<CommandExecutor::Answer> ExecuteGuarded(CommandExecutor& executor,
                                                      ServerCommand command, ByteView payload) {
    std::optional<CommandExecutor::Answer> answer;
    const bool survived = RunWithCrashFilter([&] { answer = executor.Execute(command, payload); });
    if (!survived) platform::ReleaseCurrentGLContext();
    if (!answer) LogMessage("SERVER: Refused command %d", static_cast<int>(command));
    return answer;
}

/// While it is set, the heartbeat may tell the client that its command is still running.
void AwaitReply(ClientStatus& status, bool awaits) {
    const std::scoped_lock lock(status.sending);
    status.awaitsReply = awaits;
    status.lastWord = ClientStatus::Clock::now();
}

}  // namespace

Client::Client(std::shared_ptr<ClientStatus> status, RenderBackend& backend,
               std::shared_ptr<RenderLease> lease, std::shared_ptr<KeptMemory> memory,
               ClientLimits limits)
    : status_(std::move(status)),
      backend_(backend),
      lease_(std::move(lease)),
      memory_(std::move(memory)),
      limits_(limits),
      holderTimeLeft_(limits.lockHolder),
      smallMessage_(kSmallMessageBytes) {}

// One whose thread did not start leaves the socket to the server, which tells the peer why.
Client::~Client() {
    if (ran_) {
        status_->socket.Shutdown();
        LogMessage("SERVER: Client disconnected");
    }
    status_->finished = true;
}

platform::Thread Client::Start(std::unique_ptr<Client> client) {
    return platform::Thread::Start(kStackBytes,
                                   [client = std::shared_ptr<Client>(std::move(client))] {
                                       RunWithCrashFilter([&] { client->Run(); });
                                   });
}

void Client::Run() {
    ran_ = true;
    // Connections of one process share a turn at the lock. Finding the process reads the
    // descriptors of the user's processes, which is done here so that it delays no other client.
    const RenderLease::Peer peer =
        status_->socket.PeerProcess().value_or(RenderLease::kUnknownPeer);
    CommandExecutor executor(backend_, *lease_, *memory_, peer);
    while (ServeMessage(executor)) {
    }
    // A holder would otherwise take the lost connection for the server's fault.
    if (keptWaiting_ && executor.HoldsLock()) {
        LogMessage("SERVER: Cut off client %d, which kept it waiting too long", status_->number);
        static_cast<void>(status_->socket.Send(BytesOf(ServerReply::KeptWaiting), {},
                                               Clock::now() + kFarewellTime));
    }

    // The peer need not wait while the executor queues for the lock to clean up.
    status_->socket.Shutdown();
}

bool Client::ServeMessage(CommandExecutor& executor) {
    const Clock::time_point start = Clock::now();
    const std::optional<Message> message = ReceiveMessage(executor, Deadline(executor));
    if (!message) return false;
    Spend(executor, start);
    greeted_ = true;
    if (EndsOverdueTurn(executor, message->command)) return false;

    const bool heldLock = executor.HoldsLock();
    // A frame's pixels are the end of the frame, and are not cut off for the turn.
    const bool betweenFrames = executor.IsBetweenFrames();
    status_->idleSince = ClientStatus::Clock::time_point::max();
    status_->commandStart = ClientStatus::Clock::now();
    status_->command = message->command;
    AwaitReply(*status_, true);
    const std::optional<CommandExecutor::Answer> answer =
        ExecuteGuarded(executor, message->command, message->payload);
    AwaitReply(*status_, false);
    status_->command = ClientStatus::kNoCommand;
    status_->idleSince = ClientStatus::Clock::now();
    status_->holdsLock = executor.HoldsLock();
    largeMessage_.reset();
    if (!answer) return false;
    if (message->command == ServerCommand::Greet && answer->reply == ServerReply::Done) {
        status_->greeted = true;
    }

    // A holder has its time again once it has something to show for it. Its turn goes on.
    const bool renderedFrame =
        message->command == ServerCommand::EndFrame && answer->reply == ServerReply::Done;
    if (renderedFrame || (!heldLock && executor.HoldsLock())) holderTimeLeft_ = limits_.lockHolder;

    const Clock::time_point replyStart = Clock::now();
    const bool replied =
        SendSteadily(executor, betweenFrames, answer->reply, answer->data, Deadline(executor));
    Spend(executor, replyStart);
    return replied;
}

// A turn ends only between frames, so that a frame once begun is never lost to it: one that the
// server works long at is not the client's doing, and while the client keeps the server waiting
// inside it, its own time runs out.
bool Client::EndsOverdueTurn(const CommandExecutor& executor, ServerCommand next) {
    if (next == ServerCommand::Unlock || !executor.IsBetweenFrames() ||
        !lease_->IsOverdue(&executor)) {
        return false;
    }
    LogMessage("SERVER: Ended the turn of client %d, which others were waiting for",
               status_->number);
    static_cast<void>(status_->socket.Send(BytesOf(ServerReply::TurnOver), {}, Deadline(executor)));
    return true;
}

bool Client::AwaitMessage(const CommandExecutor& executor, std::span<uint8_t> firstByte,
                          Clock::time_point deadline) {
    const bool betweenFrames = executor.IsBetweenFrames();
    for (;;) {
        const Clock::time_point termEnd =
            betweenFrames ? lease_->TermEnd(&executor) : Clock::time_point::max();
        const Clock::time_point until =
            std::min(deadline, std::max(termEnd, Clock::now() + kOverdueCheck));
        if (status_->socket.Receive(firstByte, until)) return true;
        // A broken connection fails at once, and a deadline is final.
        if (Clock::now() < until) return false;
        if (until == deadline) {
            keptWaiting_ = true;
            return false;
        }
        if (lease_->IsOverdue(&executor)) {
            LogMessage("SERVER: Ended the turn of client %d, which rested while others waited",
                       status_->number);
            keptWaiting_ = true;
            return false;
        }
    }
}

std::optional<Client::Message> Client::ReceiveMessage(const CommandExecutor& executor,
                                                      Clock::time_point deadline) {
    std::array<uint8_t, sizeof(uint32_t)> lengthBytes{};
    ServerCommand command{};
    if (!AwaitMessage(executor, std::span(lengthBytes).first(1), deadline) ||
        !ReceiveSteadily(executor, std::span(lengthBytes).subspan(1), deadline)) {
        return std::nullopt;
    }
    uint32_t length = 0;
    std::memcpy(&length, lengthBytes.data(), sizeof length);
    if (length < sizeof command || length - sizeof command > kMaxPayloadBytes ||
        !ReceiveSteadily(executor, WritableBytesOf(command), deadline)) {
        return std::nullopt;
    }

    // Decided before a byte of the payload is taken, so that a length costs only what arrives.
    const size_t payloadBytes = length - sizeof command;
    const Intake intake = executor.Admit(command, payloadBytes);
    if (intake == Intake::Refused) {
        LogMessage("SERVER: Refused command %d of %zu bytes", static_cast<int>(command),
                   payloadBytes);
        return std::nullopt;
    }
    const std::optional<ByteView> payload = intake == Intake::Kept
                                                ? ReceivePayload(executor, payloadBytes, deadline)
                                                : Skip(executor, payloadBytes, deadline);
    if (!payload) return std::nullopt;
    return Message{command, *payload};
}

// A client sends a message in one piece. So one that stops inside it is cut off at once, and does
// not keep the lock, or its place, for all of its time. Nor does a holder between frames whose turn
// ends while the message comes: it would otherwise have all of its time for one message, however
// slowly it sent. Inside a frame, a slow message is the holder's own time.
template <typename MovePiece>
bool Client::InPieces(const CommandExecutor& executor, bool betweenFrames, size_t size,
                      Clock::time_point deadline, MovePiece movePiece) {
    size_t done = 0;
    do {
        const size_t piece = std::min(size - done, kPieceBytes);
        const Clock::time_point turnEnd = TurnEnd(executor, betweenFrames);
        const Clock::time_point until = std::min({deadline, Clock::now() + limits_.pause, turnEnd});
        if (!movePiece(done, piece, until)) {
            // A broken connection fails at once.
            keptWaiting_ = Clock::now() >= until;
            if (Clock::now() >= turnEnd) LogOverdueMessage();
            return false;
        }
        done += piece;
        if (done < size && betweenFrames && lease_->IsOverdue(&executor)) {
            keptWaiting_ = true;
            LogOverdueMessage();
            return false;
        }
    } while (done < size);
    return true;
}

Client::Clock::time_point Client::TurnEnd(const CommandExecutor& executor,
                                          bool betweenFrames) const {
    return betweenFrames ? lease_->TurnEnd(&executor, {}) : Clock::time_point::max();
}

bool Client::ReceiveSteadily(const CommandExecutor& executor, std::span<uint8_t> bytes,
                             Clock::time_point deadline) {
    return InPieces(executor, executor.IsBetweenFrames(), bytes.size(), deadline,
                    [&](size_t offset, size_t size, Clock::time_point until) {
                        return status_->socket.Receive(bytes.subspan(offset, size), until);
                    });
}

// As a message is sent, so is its reply taken.
bool Client::SendSteadily(const CommandExecutor& executor, bool betweenFrames, ServerReply reply,
                          ByteView data, Clock::time_point deadline) {
    return InPieces(executor, betweenFrames, data.size(), deadline,
                    [&](size_t offset, size_t size, Clock::time_point until) {
                        const ByteView head = offset == 0 ? BytesOf(reply) : ByteView();
                        return status_->socket.Send(head, data.subspan(offset, size), until);
                    });
}

void Client::LogOverdueMessage() const {
    LogMessage(
        "SERVER: Ended the turn of client %d inside a message or reply that outlasted it, "
        "which others were waiting for",
        status_->number);
}

std::optional<ByteView> Client::ReceivePayload(const CommandExecutor& executor, size_t size,
                                               Clock::time_point deadline) {
    if (size <= kSmallMessageBytes) {
        const std::span payload(smallMessage_.data(), size);
        return ReceiveSteadily(executor, payload, deadline) ? std::optional<ByteView>(payload)
                                                            : std::nullopt;
    }
    try {
        return ReceiveLarge(executor, size, deadline);
    } catch (const std::bad_alloc&) {
        LogMessage("SERVER: Refused a message of %zu bytes, for want of memory", size);
        largeMessage_.reset();
        return std::nullopt;
    }
}

std::optional<ByteView> Client::ReceiveLarge(const CommandExecutor& executor, size_t size,
                                             Clock::time_point deadline) {
    size_t received = 0;
    while (received < size) {
        const size_t capacity = std::min(size, std::max(2 * received, kFirstLargeBytes));
        auto grown = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        std::copy_n(largeMessage_.get(), received, grown.get());
        largeMessage_ = std::move(grown);
        if (!ReceiveSteadily(executor, {largeMessage_.get() + received, capacity - received},
                             deadline)) {
            return std::nullopt;
        }
        received = capacity;
    }
    return ByteView(largeMessage_.get(), size);
}

std::optional<ByteView> Client::Skip(const CommandExecutor& executor, size_t size,
                                     Clock::time_point deadline) {
    while (size > 0) {
        const size_t part = std::min(size, smallMessage_.size());
        if (!ReceiveSteadily(executor, {smallMessage_.data(), part}, deadline)) return std::nullopt;
        size -= part;
    }
    return ByteView();
}

// A holder's limit bounds all its waits together, so that neither a trickle of bytes nor a small
// message now and then keeps the lock from the others.
Client::Clock::time_point Client::Deadline(const CommandExecutor& executor) const {
    if (!greeted_) return Clock::now() + std::min(limits_.pause, limits_.resting);
    return Clock::now() + (executor.HoldsLock() ? holderTimeLeft_ : limits_.resting);
}

void Client::Spend(const CommandExecutor& executor, Clock::time_point start) {
    if (executor.HoldsLock()) holderTimeLeft_ -= std::min(holderTimeLeft_, Clock::now() - start);
}

}  // namespace voxtrel
