#pragma once

#include <cstdint>
#include <string>

namespace voxtrel {

/// Why a render process is not served by the render server of its machine, and so renders by
/// itself.
enum class Unserved {
    NoServer,   ///< Nobody listens on the port.
    PortHeld,   ///< Nobody listens, and yet the port could not be had.
    Busy,       ///< The server has no room for another connection.
    NoAnswer,   ///< Something holds the port, and did not greet in time.
    Refused,    ///< The server hung up on the greeting, or on a command.
    OtherUser,  ///< The port's holder is another user's.
    Gone,       ///< The connection broke off while the server served us.
    Stalled,    ///< The server's process stopped or ended, or it fell silent, while we waited.
    Cut,        ///< The server ended our turn inside a frame.
};

/// The one line that says so, for the port of the server.
std::string DescribeUnserved(Unserved why, uint16_t port);

}  // namespace voxtrel
