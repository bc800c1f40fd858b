#pragma once

#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/files/Bytes.h"
#include "foundation/threads/KXThread.h"
#include "host/server/RenderServerProtocol.h"
#include "platform/net/Socket.h"
#include "platform/system/Thread.h"

namespace voxtrel {

class CommandExecutor;
class KeptMemory;
class RenderBackend;
class RenderLease;

/// What the server watches of a connection.
struct ClientStatus {
    using Clock = std::chrono::steady_clock;

    static constexpr ServerCommand kNoCommand{INT32_MIN};

    ClientStatus(platform::Socket socket, int number) : socket(std::move(socket)), number(number) {}

    const platform::Socket socket;
    const int number;  ///< For the log: the server counts its connections.
    std::atomic<Clock::time_point> idleSince = Clock::now();  ///< In the future during a command.
    std::atomic<ServerCommand> command = kNoCommand;          ///< The one in progress.
    std::atomic<Clock::time_point> commandStart = Clock::now();
    std::atomic<bool> greeted = false;    ///< It is a client of this build.
    std::atomic<bool> holdsLock = false;  ///< Between a frame's first command and its last.
    std::atomic<bool> leaving = false;    ///< Cut off to make room for another.
    std::atomic<bool> finished = false;   ///< Nothing of the client's is left in the back end.

    /// Taken to send on the socket while the client's thread runs a command.
    std::mutex sending;
    bool awaitsReply = false;    ///< Under `sending`: a command runs, and has not been answered.
    Clock::time_point lastWord;  ///< Under `sending`: when the client last heard from us.
};

/// How long a client may keep its thread waiting for it.
struct ClientLimits {
    /// For each whole message, and for taking each reply, while it does not hold the lock. The
    /// first message, the greeting, must come within `pause`.
    std::chrono::milliseconds resting;
    /// In all, from taking the lock to rendering a frame, and from one frame to the next.
    std::chrono::milliseconds lockHolder;
    /// Within a message, once its length has come.
    std::chrono::milliseconds pause;
};

/// The server's thread for one connection. It ends when the socket does, when the client keeps it
/// waiting too long, when its turn at the lock is over while others wait and it would begin another
/// frame, or at the first message that breaks the protocol.
class Client final : public KXThread {
public:
    /// The back end must outlive the thread, which may outlive the server.
    Client(std::shared_ptr<ClientStatus> status, RenderBackend& backend,
           std::shared_ptr<RenderLease> lease, std::shared_ptr<KeptMemory> memory,
           ClientLimits limits);
    ~Client() override;

    /// Rendering runs on the connection's thread, and the drivers compile shaders and kernels on
    /// it. A served frame with shadows, text and depth of field needs between 64 and 256 KB; this
    /// leaves room for deeper scenes and compilers.
    static constexpr size_t kStackBytes = size_t{2} << 20;

    /// Runs the client on a thread of its own, as `KXThread::Start` would, with a stack that
    /// rendering needs. Nothing runs when the thread cannot start.
    static platform::Thread Start(std::unique_ptr<Client> client);

private:
    using Clock = platform::Socket::Clock;

    struct Message {
        ServerCommand command;
        ByteView payload;  ///< Valid until the next message.
    };

    void Run() override;
    bool ServeMessage(CommandExecutor& executor);
    /// Nothing when the message breaks the protocol, or does not come whole in time.
    std::optional<Message> ReceiveMessage(const CommandExecutor& executor,
                                          Clock::time_point deadline);
    /// Waits for the first byte of a message until the deadline, or until the client's turn is
    /// over.
    bool AwaitMessage(const CommandExecutor& executor, std::span<uint8_t> firstByte,
                      Clock::time_point deadline);
    /// Whether the client's turn is over, so that it may do nothing more. It is told so.
    bool EndsOverdueTurn(const CommandExecutor& executor, ServerCommand next);
    /// Fills `bytes` before the deadline, and fails when they stop coming for a pause, or when
    /// the client's turn is over.
    bool ReceiveSteadily(const CommandExecutor& executor, std::span<uint8_t> bytes,
                         Clock::time_point deadline);
    /// Moves `size` bytes a piece at a time through `movePiece` (offset, size, deadline), each
    /// piece within a pause, and all before the deadline and, between frames, within the
    /// client's turn.
    template <typename MovePiece>
    bool InPieces(const CommandExecutor& executor, bool betweenFrames, size_t size,
                  Clock::time_point deadline, MovePiece movePiece);
    /// Sends the reply and what follows it, on the same terms as the command had.
    bool SendSteadily(const CommandExecutor& executor, bool betweenFrames, ServerReply reply,
                      ByteView data, Clock::time_point deadline);
    /// When the holder's turn ends, if it is between frames.
    Clock::time_point TurnEnd(const CommandExecutor& executor, bool betweenFrames) const;
    void LogOverdueMessage() const;
    /// The message's payload, or nothing when it did not come whole in time.
    std::optional<ByteView> ReceivePayload(const CommandExecutor& executor, size_t size,
                                           Clock::time_point deadline);
    std::optional<ByteView> ReceiveLarge(const CommandExecutor& executor, size_t size,
                                         Clock::time_point deadline);
    /// Reads a payload that nothing needs, and gives an empty one.
    std::optional<ByteView> Skip(const CommandExecutor& executor, size_t size,
                                 Clock::time_point deadline);

    /// When the client must be done with what the server now waits for.
    Clock::time_point Deadline(const CommandExecutor& executor) const;
    /// Charges a holder of the lock with a wait that began at `start`.
    void Spend(const CommandExecutor& executor, Clock::time_point start);

    const std::shared_ptr<ClientStatus> status_;
    RenderBackend& backend_;
    const std::shared_ptr<RenderLease> lease_;
    const std::shared_ptr<KeptMemory> memory_;
    const ClientLimits limits_;
    bool ran_ = false;
    bool greeted_ = false;
    /// A wait for the client ran out, or its turn while it rested: it sent too slowly, or nothing.
    bool keptWaiting_ = false;
    Clock::duration holderTimeLeft_;
    std::vector<uint8_t> smallMessage_;
    std::unique_ptr<uint8_t[]> largeMessage_;
};

}  // namespace voxtrel
