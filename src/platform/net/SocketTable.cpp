#include "platform/net/SocketTable.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/system/Descriptor.h"

namespace voxtrel::platform {
namespace {

/// What the kernel said of a socket that it was asked for.
enum class Answer { Found, Absent, Unavailable };

struct DiagRequest {
    nlmsghdr header;
    inet_diag_req_v2 body;
};

DiagRequest BuildRequest(Endpoint local, Endpoint remote) {
    DiagRequest request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // Without a dump, the kernel looks up the one socket of these addresses.
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.body.sdiag_family = AF_INET;
    request.body.sdiag_protocol = IPPROTO_TCP;
    request.body.idiag_states = ~0u;
    request.body.id.idiag_sport = htons(local.port);
    request.body.id.idiag_dport = htons(remote.port);
    request.body.id.idiag_src[0] = local.address;
    request.body.id.idiag_dst[0] = remote.address;
    request.body.id.idiag_cookie[0] = request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return request;
}

/// Messages of the kernel are aligned as their headers are.
using Reply = std::array<uint8_t, 1024>;

// The kernel's own walking macros count in an int, and step past the end of a short last message.
Answer ReadAnswer(const Reply& reply, size_t size, SocketHolder& holder) {
    for (size_t offset = 0; offset + sizeof(nlmsghdr) <= size;) {
        const auto* header = reinterpret_cast<const nlmsghdr*>(reply.data() + offset);
        if (header->nlmsg_len < sizeof(nlmsghdr) || header->nlmsg_len > size - offset) break;
        if (header->nlmsg_type == NLMSG_ERROR) {
            const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(header));
            return error->error == -ENOENT ? Answer::Absent : Answer::Unavailable;
        }
        if (header->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
            header->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
            const auto* socket = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            holder = {socket->idiag_uid, socket->idiag_inode};
            return Answer::Found;
        }
        offset += NLMSG_ALIGN(header->nlmsg_len);
    }
    return Answer::Unavailable;
}

/// Asks the kernel's socket diagnostics, which any user may ask of any socket.
Answer AskKernel(Endpoint local, Endpoint remote, SocketHolder& holder) {
    const Descriptor link(socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (!link) return Answer::Unavailable;
    const DiagRequest request = BuildRequest(local, remote);
    sockaddr_nl kernel{.nl_family = AF_NETLINK};
    if (sendto(link.Get(), &request, sizeof request, 0, reinterpret_cast<sockaddr*>(&kernel),
               sizeof kernel) != static_cast<ssize_t>(sizeof request)) {
        return Answer::Unavailable;
    }
    // The kernel answers before the request's call returns, so nothing here waits.
    alignas(nlmsghdr) Reply reply{};
    const ssize_t received = recv(link.Get(), reply.data(), reply.size(), MSG_DONTWAIT);
    if (received <= 0) return Answer::Unavailable;
    return ReadAnswer(reply, static_cast<size_t>(received), holder);
}

/// The kernel's table as text, read once.
std::optional<SocketHolder> ReadTable(Endpoint local, Endpoint remote) {
    std::ifstream table("/proc/net/tcp");
    for (std::string row; std::getline(table, row);) {
        Endpoint from, to;
        unsigned fromPort = 0, toPort = 0;
        SocketHolder holder;
        constexpr int kFieldsRead = 6;
        const int fields =
            std::sscanf(row.c_str(), "%*u: %x:%x %x:%x %*s %*s %*s %*s %u %*s %lu", &from.address,
                        &fromPort, &to.address, &toPort, &holder.user, &holder.inode);
        from.port = static_cast<uint16_t>(fromPort);
        to.port = static_cast<uint16_t>(toPort);
        if (fields == kFieldsRead && from == local && to == remote) return holder;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SocketHolder> FindSocketHolder(Endpoint local, Endpoint remote) {
    SocketHolder holder;
    std::optional<SocketHolder> found;
    switch (AskKernel(local, remote, holder)) {
        case Answer::Found: found = holder; break;
        case Answer::Absent: return std::nullopt;
        case Answer::Unavailable: found = ReadTable(local, remote); break;
    }
    // A socket that no process holds has no inode, and is listed as root's.
    if (found && found->inode == 0) return std::nullopt;
    return found;
}

}  // namespace voxtrel::platform
