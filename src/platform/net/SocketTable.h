#pragma once

// The kernel's table of TCP sockets, for this folder's own use: it tells who holds each end of a
// connection between two processes of this machine, which TCP itself does not carry.

#include <cstdint>
#include <optional>

namespace voxtrel::platform {

/// One end of a connection over IPv4.
struct Endpoint {
    uint32_t address = 0;  ///< In the order of the network, as a socket's address holds it.
    uint16_t port = 0;

    bool operator==(const Endpoint&) const = default;
};

/// Who holds a socket: the user, and the number of the socket that its descriptors show.
struct SocketHolder {
    uint32_t user = 0;
    uint64_t inode = 0;
};

/// The socket of this machine that is bound to `local` and connected to `remote`; with a `remote`
/// of zero, the one that listens on `local`. Nothing when there is none, or when no process holds
/// it: it has not been accepted yet, or it has been closed. One question to the kernel, which
/// finds the socket by its address, so it costs the same however many connections there are; only
/// where the kernel will not be asked is its whole table read, once.
std::optional<SocketHolder> FindSocketHolder(Endpoint local, Endpoint remote);

}  // namespace voxtrel::platform
