#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/PeerProcess.h"

namespace voxtrel {

/// Why a render process is not served by the render server of its machine, and so renders by
/// itself.
enum class Unserved {
    NoServer,       ///< Nobody listens on the port.
    PortHeld,       ///< Nobody listens, and yet the port could not be had.
    Busy,           ///< The server has no room for another connection.
    NoAnswer,       ///< Something holds the port, and did not greet in time.
    Refused,        ///< The server hung up on the greeting, or on a command.
    OtherUser,      ///< The port's holder is another user's.
    Gone,           ///< The connection broke off while the server served us, and its process runs.
    ServerStopped,  ///< The server's process was stopped while we waited.
    ServerEnded,    ///< The server's process ended while it served us.
    Silent,         ///< The server's process runs, and the server fell silent while we waited.
    Cut,            ///< The server ended our turn inside a frame.
    KeptWaiting,    ///< The server cut us off, as we had kept it waiting too long with the lock.
};

/// The one line that says so, for the port of the server; for `ServerEnded`, with how the
/// process ended, where that is known.
std::string DescribeUnserved(Unserved why, uint16_t port,
                             const std::optional<platform::ProcessEnd>& serverEnd = {});

}  // namespace voxtrel
