#include "host/server/ServerLink.h"

#include "host/server/WireRecords.h"

namespace voxtrel {
namespace {

/// A server greets at once, even while it renders. Some other program may never answer.
constexpr std::chrono::seconds kGreetingTimeout{10};

/// A server says that it works at a command many times over within this, however loaded the
/// machine.
constexpr auto kLongestSilence = 20 * kHeartbeatInterval;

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

platform::Socket::Patience ServerLink::Patience() {
    return [this](platform::Socket::Clock::duration quiet) {
        const bool works = quiet < kLongestSilence && (!server_ || server_->IsRunning());
        stalled_ = stalled_ || !works;
        return works;
    };
}

}  // namespace voxtrel
