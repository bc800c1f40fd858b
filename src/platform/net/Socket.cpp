#include "platform/net/Socket.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/net/SocketTable.h"

namespace voxtrel::platform {
namespace {

constexpr int kBacklog = std::numeric_limits<int32_t>::max();
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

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

std::optional<Endpoint> GetEndpoint(const Descriptor& socket, decltype(getsockname)* query) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (query(socket.Get(), Generic(address), &size) != 0) return std::nullopt;
    return Endpoint{address.sin_addr.s_addr, ntohs(address.sin_port)};
}

/// Who holds the other end of a local connection.
std::optional<SocketHolder> FindPeerHolder(const Descriptor& socket) {
    const std::optional<Endpoint> ours = GetEndpoint(socket, getsockname);
    const std::optional<Endpoint> theirs = GetEndpoint(socket, getpeername);
    if (!ours || !theirs) return std::nullopt;
    return FindSocketHolder(*theirs, *ours);
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};
using Folder = std::unique_ptr<DIR, FolderCloser>;

Folder OpenFolder(const char* path) {
    return Folder(opendir(path));
}

/// Whether one of the process's descriptors is the socket. Its descriptors are hidden from us when
/// it is another user's, or has asked not to be inspected.
bool HoldsSocket(const char* process, std::string_view socketLink) {
    const std::string path = std::string("/proc/") + process + "/fd";
    const Folder descriptors = OpenFolder(path.c_str());
    if (!descriptors) return false;
    std::array<char, 64> link{};
    while (const dirent* entry = readdir(descriptors.get())) {
        const ssize_t size =
            readlinkat(dirfd(descriptors.get()), entry->d_name, link.data(), link.size());
        if (size > 0 && std::string_view(link.data(), static_cast<size_t>(size)) == socketLink) {
            return true;
        }
    }
    return false;
}

/// The kernel says which processes hold a socket only through their descriptors. Of several, as
/// after a fork, the first in its listing holds it.
std::optional<int64_t> FindProcessHolding(uint64_t inode) {
    const std::string socketLink = "socket:[" + std::to_string(inode) + "]";
    const Folder processes = OpenFolder("/proc");
    if (!processes) return std::nullopt;
    while (const dirent* entry = readdir(processes.get())) {
        int64_t process = 0;
        const std::string_view name = entry->d_name;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), process);
        if (error != std::errc() || end != name.data() + name.size()) continue;
        if (HoldsSocket(entry->d_name, socketLink)) return process;
    }
    return std::nullopt;
}

iovec PartOf(std::span<const uint8_t> bytes) {
    return {const_cast<uint8_t*>(bytes.data()), bytes.size()};
}

/// How long a call waits for the socket: until its deadline, and while its patience lasts.
class Wait {
public:
    Wait(Socket::Clock::time_point deadline, const Socket::Patience& patience)
        : deadline_(deadline), patience_(patience) {}

    /// Without a bound a call may block as long as it needs to; with one, no call blocks.
    int Flags(int blocking) const {
        return deadline_ == Socket::kNoDeadline && !patience_ ? blocking : MSG_DONTWAIT;
    }

    /// Waits until the socket is ready for `events`, or has broken; false once the deadline has
    /// passed or the patience has run out.
    bool UntilReady(const Descriptor& socket, short events) const {
        // A closed socket fails the call at once.
        if ((deadline_ == Socket::kNoDeadline && !patience_) || !socket) return true;
        for (;;) {
            const Socket::Clock::time_point now = Socket::Clock::now();
            if (now >= deadline_) return false;
            const Socket::Clock::time_point until =
                patience_ ? std::min(deadline_, now + Socket::kPatienceInterval) : deadline_;
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            pollfd entry{.fd = socket.Get(), .events = events};
            const int ready =
                poll(&entry, 1, static_cast<int>(std::min<int64_t>(wait, kLongestPoll.count())));
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
            if (ready == 0 && patience_ && !patience_(Socket::Clock::now() - moved_)) return false;
        }
    }

    /// Some bytes went through: the patience begins again.
    void Moved() { moved_ = Socket::Clock::now(); }

private:
    static constexpr std::chrono::milliseconds kLongestPoll{std::numeric_limits<int>::max()};

    const Socket::Clock::time_point deadline_;
    const Socket::Patience& patience_;
    Socket::Clock::time_point moved_ = Socket::Clock::now();
};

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
                  Clock::time_point deadline, const Patience& patience) const {
    Wait wait(deadline, patience);
    while (!head.empty() || !body.empty()) {
        if (!wait.UntilReady(descriptor_, POLLOUT)) return false;
        std::array parts{PartOf(head), PartOf(body)};
        const msghdr message{.msg_iov = parts.data(), .msg_iovlen = parts.size()};
        const ssize_t sent = sendmsg(descriptor_.Get(), &message, MSG_NOSIGNAL | wait.Flags(0));
        if (IsTransient(sent)) continue;
        if (sent <= 0) return false;

        const size_t ofHead = std::min<size_t>(sent, head.size());
        head = head.subspan(ofHead);
        body = body.subspan(sent - ofHead);
        wait.Moved();
    }
    return true;
}

// A deadline bounds the whole call: a peer that trickles a byte now and then cannot stretch it.
bool Socket::Receive(std::span<uint8_t> bytes, Clock::time_point deadline,
                     const Patience& patience) const {
    Wait wait(deadline, patience);
    while (!bytes.empty()) {
        if (!wait.UntilReady(descriptor_, POLLIN)) return false;
        const ssize_t received =
            recv(descriptor_.Get(), bytes.data(), bytes.size(), wait.Flags(MSG_WAITALL));
        if (IsTransient(received)) continue;
        if (received <= 0) return false;
        bytes = bytes.subspan(received);
        wait.Moved();
    }
    return true;
}

void Socket::Shutdown() const {
    shutdown(descriptor_.Get(), SHUT_RDWR);
}

bool Socket::IsPeerSameUser() const {
    const std::optional<SocketHolder> holder = FindPeerHolder(descriptor_);
    return holder && holder->user == geteuid();
}

std::optional<int64_t> Socket::PeerProcess() const {
    const std::optional<SocketHolder> holder = FindPeerHolder(descriptor_);
    return holder ? FindProcessHolding(holder->inode) : std::nullopt;
}

std::optional<bool> Socket::IsListenerSameUser(uint16_t port) {
    const std::optional<SocketHolder> holder =
        FindSocketHolder(Endpoint{htonl(INADDR_LOOPBACK), port}, Endpoint{});
    if (!holder) return std::nullopt;
    return holder->user == geteuid();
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
