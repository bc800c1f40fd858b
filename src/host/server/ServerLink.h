#pragma once

#include <optional>
#include <span>

#include "foundation/files/Bytes.h"
#include "host/server/RenderServerProtocol.h"
#include "host/server/Unserved.h"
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

    /// Waits for the reply, however long the server takes.
    ServerReply SendCommand(ServerCommand command, ByteView payload = {});

    /// Reads what follows a reply.
    [[nodiscard]] bool Receive(std::span<uint8_t> bytes);

    void Close() { socket_ = {}; }
    bool IsOpen() const { return static_cast<bool>(socket_); }

private:
    ServerLink(platform::Socket socket, uint16_t port) : socket_(std::move(socket)), port_(port) {}

    platform::Socket socket_;
    uint16_t port_ = 0;
    platform::Socket::Clock::time_point deadline_ = platform::Socket::kNoDeadline;
};

}  // namespace voxtrel
