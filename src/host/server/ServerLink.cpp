#include "host/server/ServerLink.h"

#include <thread>

#include "host/server/WireRecords.h"

namespace voxtrel {
namespace {

/// A server greets at once, even while it renders. Some other program may never answer.
constexpr std::chrono::seconds kGreetingTimeout{10};

/// A server says that it works at a command many times over within this, however loaded the
/// machine.
constexpr auto kLongestSilence = 20 * kHeartbeatInterval;

/// A process that closed its connections as it ended has ended well within this, however loaded
/// the machine; a server that only hung up on us runs on.
constexpr std::chrono::seconds kEndingTime{2};
constexpr std::chrono::milliseconds kEndingCheck{10};

struct MessageHeader {
    int32_t length;
    ServerCommand command;
};

}  // namespace

std::optional<ServerLink> ServerLink::Connect(uint16_t port, Unserved* why) {
    Unserved ignored{};
    Unserved& reason = why ? *why : ignored;
    ServerLink link(platform::Socket::Connect(port), port);
    if (!link.IsOpen()) {
        reason = Unserved::NoServer;
        return std::nullopt;
    }
    // Its listener says whose it is before it accepts us, and another user's hears nothing.
    if (platform::Socket::IsListenerSameUser(port) == false) {
        reason = Unserved::OtherUser;
        return std::nullopt;
    }

    // The stamp gives nothing away.
    link.deadline_ = platform::Socket::Clock::now() + kGreetingTimeout;
    const ServerReply reply =
        link.SendCommand(ServerCommand::Greet, Encode(BuildStamp::OfThisBuild()));
    if (reply == ServerReply::Busy) {
        reason = Unserved::Busy;
    } else if (reply != ServerReply::Done) {
        reason = platform::Socket::Clock::now() >= link.deadline_ ? Unserved::NoAnswer
                                                                  : Unserved::Refused;
    } else if (!link.socket_.IsPeerSameUser()) {
        // The other end has an owner only once it is accepted, as it has been now.
        reason = Unserved::OtherUser;
    } else {
        link.deadline_ = platform::Socket::kNoDeadline;
        link.server_ = platform::PeerProcess::Of(link.socket_);
        return link;
    }
    return std::nullopt;
}

bool ServerLink::Reconnect(Unserved* why) {
    std::optional<ServerLink> link = Connect(port_, why);
    if (!link) {
        Close();
        return false;
    }
    *this = std::move(*link);
    return true;
}

ServerReply ServerLink::SendCommand(ServerCommand command, ByteView payload) {
    const MessageHeader header{static_cast<int32_t>(sizeof command + payload.size()), command};
    if (payload.size() > kMaxPayloadBytes) {
        Close();
        return ServerReply::Failed;
    }
    // A server that hangs up on us may have said why first.
    const bool sent = socket_.Send(BytesOf(header), payload, deadline_, Patience());
    ServerReply reply{};
    do {
        if (!Receive(WritableBytesOf(reply))) return ServerReply::Failed;
    } while (reply == ServerReply::Working);
    if (!sent) Close();
    return reply;
}

bool ServerLink::Receive(std::span<uint8_t> bytes) {
    if (socket_ && socket_.Receive(bytes, deadline_, Patience())) return true;
    Close();
    return false;
}

bool ServerLink::HasServerEnded() {
    if (!server_) return false;
    const auto giveUp = platform::Socket::Clock::now() + kEndingTime;
    for (;;) {
        if (server_->Watch() == platform::PeerProcess::State::Ended) return true;
        if (platform::Socket::Clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(kEndingCheck);
    }
}

platform::Socket::Patience ServerLink::Patience() {
    return [this](platform::Socket::Clock::duration quiet) {
        using State = platform::PeerProcess::State;
        const State state = server_ ? server_->Watch() : State::Running;
        const std::optional<Unserved> stall = state == State::Stopped ? Unserved::ServerStopped
                                              : state == State::Ended ? Unserved::ServerEnded
                                              : quiet >= kLongestSilence
                                                  ? std::optional(Unserved::Silent)
                                                  : std::nullopt;
        if (!stall_) stall_ = stall;
        return !stall;
    };
}

}  // namespace voxtrel
