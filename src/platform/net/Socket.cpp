#include "platform/net/Socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>

namespace voxtrel::platform {
namespace {

constexpr int kBacklog = std::numeric_limits<int32_t>::max();
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

/// The kernel's table can skip a row while other connections come and go.
constexpr int kOwnerLookups = 3;

Descriptor NewSocket() {
    return Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

sockaddr_in LoopbackAddress(uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

sockaddr* Generic(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

template <typename Value>
void SetOption(const Descriptor& socket, int level, int option, Value value) {
    setsockopt(socket.Get(), level, option, &value, sizeof value);
}

/// One end of a connection, as the kernel's table prints it.
struct Endpoint {
    unsigned address = 0;
    unsigned port = 0;

    bool operator==(const Endpoint&) const = default;
};

std::optional<Endpoint> GetEndpoint(const Descriptor& socket, decltype(getsockname)* query) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (query(socket.Get(), Generic(address), &size) != 0) return std::nullopt;
    return Endpoint{address.sin_addr.s_addr, ntohs(address.sin_port)};
}

/// TCP carries no credentials, but both ends of a local connection are in the kernel's table.
std::optional<uid_t> FindOwner(Endpoint local, Endpoint remote) {
    std::ifstream table("/proc/net/tcp");
    for (std::string row; std::getline(table, row);) {
        Endpoint from, to;
        unsigned user = 0;
        unsigned long inode = 0;
        constexpr int kFieldsRead = 6;
        const int fields =
            std::sscanf(row.c_str(), "%*u: %x:%x %x:%x %*s %*s %*s %*s %u %*s %lu", &from.address,
                        &from.port, &to.address, &to.port, &user, &inode);
        // A socket that no process holds has no inode, and is listed as root's.
        if (fields == kFieldsRead && from == local && to == remote && inode != 0) return user;
    }
    return std::nullopt;
}

iovec PartOf(std::span<const uint8_t> bytes) {
    return {const_cast<uint8_t*>(bytes.data()), bytes.size()};
}

/// Waits until the socket is ready for `events`, or has broken; false once the deadline passed.
bool WaitUntilReady(const Descriptor& socket, short events, Socket::Clock::time_point deadline) {
    // A closed socket fails the call at once.
    if (deadline == Socket::kNoDeadline || !socket) return true;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Socket::Clock::now()).count();
        if (left <= 0) return false;
        pollfd entry{.fd = socket.Get(), .events = events};
        const int ready = poll(
            &entry, 1, static_cast<int>(std::min<int64_t>(left, std::numeric_limits<int>::max())));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

/// Without a deadline a call may wait as long as it needs to; with one, no call waits.
int WaitFlag(Socket::Clock::time_point deadline, int waitAll) {
    return deadline == Socket::kNoDeadline ? waitAll : MSG_DONTWAIT;
}

bool IsTransient(ssize_t result) {
    return result < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace

Socket::Socket(Descriptor descriptor) : descriptor_(std::move(descriptor)) {
    SetOption(descriptor_, IPPROTO_TCP, TCP_NODELAY, 1);
}

Socket Socket::Connect(uint16_t port) {
    Descriptor socket = NewSocket();
    sockaddr_in address = LoopbackAddress(port);
    if (!socket || connect(socket.Get(), Generic(address), sizeof address) != 0) return {};

    // When nobody listens and the kernel lends this very port to our end, TCP joins it to itself.
    if (GetEndpoint(socket, getsockname) == GetEndpoint(socket, getpeername)) return {};
    return Socket(std::move(socket));
}

bool Socket::Send(std::span<const uint8_t> head, std::span<const uint8_t> body,
                  Clock::time_point deadline) const {
    while (!head.empty() || !body.empty()) {
        if (!WaitUntilReady(descriptor_, POLLOUT, deadline)) return false;
        std::array parts{PartOf(head), PartOf(body)};
        const msghdr message{.msg_iov = parts.data(), .msg_iovlen = parts.size()};
        const ssize_t sent =
            sendmsg(descriptor_.Get(), &message, MSG_NOSIGNAL | WaitFlag(deadline, 0));
        if (IsTransient(sent)) continue;
        if (sent <= 0) return false;

        const size_t ofHead = std::min<size_t>(sent, head.size());
        head = head.subspan(ofHead);
        body = body.subspan(sent - ofHead);
    }
    return true;
}

// A deadline bounds the whole call: a peer that trickles a byte now and then cannot stretch it.
bool Socket::Receive(std::span<uint8_t> bytes, Clock::time_point deadline) const {
    while (!bytes.empty()) {
        if (!WaitUntilReady(descriptor_, POLLIN, deadline)) return false;
        const ssize_t received =
            recv(descriptor_.Get(), bytes.data(), bytes.size(), WaitFlag(deadline, MSG_WAITALL));
        if (IsTransient(received)) continue;
        if (received <= 0) return false;
        bytes = bytes.subspan(received);
    }
    return true;
}

void Socket::Shutdown() const {
    shutdown(descriptor_.Get(), SHUT_RDWR);
}

bool Socket::IsPeerSameUser() const {
    const std::optional<Endpoint> ours = GetEndpoint(descriptor_, getsockname);
    const std::optional<Endpoint> theirs = GetEndpoint(descriptor_, getpeername);
    for (int lookup = 0; ours && theirs && lookup < kOwnerLookups; ++lookup) {
        if (const std::optional<uid_t> owner = FindOwner(*theirs, *ours)) return owner == geteuid();
    }
    return false;
}

Listener Listener::Open(uint16_t port) {
    Descriptor socket = NewSocket();
    if (!socket) return {};

    // The last holder's connections linger for a minute. This shares the port with no listener.
    SetOption(socket, SOL_SOCKET, SO_REUSEADDR, 1);
    sockaddr_in address = LoopbackAddress(port);
    if (bind(socket.Get(), Generic(address), sizeof address) != 0) return {};
    if (listen(socket.Get(), kBacklog) != 0) return {};
    return Listener(std::move(socket));
}

Socket Listener::Accept() const {
    for (;;) {
        Descriptor socket(accept4(descriptor_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (socket) return Socket(std::move(socket));
        if (errno == EINVAL || errno == EBADF) return {};
        // The caller gave up, or we are out of descriptors for now.
        std::this_thread::sleep_for(kAcceptRetryDelay);
    }
}

// Closing the descriptor would not wake `accept`.
void Listener::Shutdown() const {
    shutdown(descriptor_.Get(), SHUT_RDWR);
}

}  // namespace voxtrel::platform
