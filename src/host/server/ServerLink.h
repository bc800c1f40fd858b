#pragma once

#include <optional>
#include <span>

#include "foundation/files/Bytes.h"
#include "host/server/RenderServerProtocol.h"
#include "host/server/Unserved.h"
#include "platform/net/PeerProcess.h"
#include "platform/net/Socket.h"

namespace voxtrel {

/// A client's connection to the render server, for one thread at a time. Once an exchange has
/// broken off, it is closed, and every later one fails.
class ServerLink {
public:
    /// Nothing unless the port is held by a server of this user and this build, with room for us;
    /// `why` then tells what kept us out. It waits a while for a greeting, and no longer.
    static std::optional<ServerLink> Connect(uint16_t port, Unserved* why = nullptr);

    /// Connects again to the same port; false, and closed, when that fails.
    bool Reconnect(Unserved* why = nullptr);

    /// Waits for the reply however long the server takes, while it works: that is, while its
    /// process runs and it says that it is still at the command.
    ServerReply SendCommand(ServerCommand command, ByteView payload = {});

    /// Reads what follows a reply.
    [[nodiscard]] bool Receive(std::span<uint8_t> bytes);

    void Close() { socket_ = {}; }
    bool IsOpen() const { return static_cast<bool>(socket_); }
    /// Why it was closed while we waited, when the server's process stopped or ended, or the
    /// server fell silent; nothing otherwise.
    std::optional<Unserved> Stall() const { return stall_; }

    /// Of a connection that broke off: whether the server's process ended with it. A process
    /// closes its connections on its way out, so this waits for it a moment.
    bool HasServerEnded();
    /// How the server's process ended, where that was seen.
    std::optional<platform::ProcessEnd> ServerEnd() const {
        return server_ ? server_->End() : std::nullopt;
    }

private:
    ServerLink(platform::Socket socket, uint16_t port) : socket_(std::move(socket)), port_(port) {}

    /// Gives up on a server that has stopped working for us.
    platform::Socket::Patience Patience();

    platform::Socket socket_;
    uint16_t port_ = 0;
    platform::Socket::Clock::time_point deadline_ = platform::Socket::kNoDeadline;
    /// Nothing until it has accepted us, and when its process hides from us.
    std::optional<platform::PeerProcess> server_;
    std::optional<Unserved> stall_;
};

}  // namespace voxtrel
