#include "platform/net/Socket.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

namespace voxtrel::platform {
namespace {

uint16_t Port() {
    return std::atoi(std::getenv("VOXTREL_SERVER_PORT"));
}

TEST(Socket, APortHasOneListenerAndIsFreeAsSoonAsThatGoes) {
    EXPECT_FALSE(Socket::Connect(Port()));
    Socket client;
    {
        const Listener listener = Listener::Open(Port());
        ASSERT_TRUE(listener);
        EXPECT_FALSE(Listener::Open(Port()));
        client = Socket::Connect(Port());
        EXPECT_TRUE(listener.Accept());
    }
    EXPECT_TRUE(Listener::Open(Port()));
}

TEST(Socket, CarriesMoreThanItsBuffersAndFailsQuietlyWhenThePeerHasGone) {
    const Listener listener = Listener::Open(Port());
    const Socket client = Socket::Connect(Port());
    Socket accepted = listener.Accept();
    EXPECT_TRUE(accepted.IsPeerSameUser());
    EXPECT_TRUE(client.IsPeerSameUser());

    std::vector<uint8_t> sent(20'000'003), received(sent.size());
    std::iota(sent.begin(), sent.end(), 0);
    {
        const std::jthread reader([&] { EXPECT_TRUE(accepted.Receive(received)); });
        EXPECT_TRUE(client.Send(std::span(sent).first(5), std::span(sent).subspan(5)));
    }
    EXPECT_TRUE(received == sent);

    accepted = {};
    EXPECT_FALSE(client.IsPeerSameUser());
    EXPECT_FALSE(client.Receive(received));
    EXPECT_FALSE(client.Send(sent));
}

TEST(Socket, KnowsAPeerOfAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can become another user";
    constexpr uid_t kNobody = 65534;
    const Listener listener = Listener::Open(Port());
    const pid_t child = fork();
    if (child == 0) {
        std::array<uint8_t, 1> byte;
        const Socket socket = setuid(kNobody) == 0 ? Socket::Connect(Port()) : Socket();
        _exit(socket.Receive(byte) && !socket.IsPeerSameUser() && socket.Send(byte) ? 0 : 1);
    }
    const Socket accepted = listener.Accept();
    EXPECT_FALSE(accepted.IsPeerSameUser());
    EXPECT_TRUE(accepted.Send(std::array<uint8_t, 1>{}));
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace voxtrel::platform
