/*
 * Runs listeners and clients against each other on one port named in the environment: first within
 * the process, then, when run as root, against a forked child that has become another user. The
 * tests share that port, so each has to let go of it before the next opens its own listener.
 */
#include "platform/net/Socket.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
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
    EXPECT_EQ(Socket::IsListenerSameUser(Port()), std::nullopt);
    // Outlives the block, so the port is opened again below while this end of a connection to the
    // old listener is still open.
    Socket client;
    {
        const Listener listener = Listener::Open(Port());
        ASSERT_TRUE(listener);
        EXPECT_EQ(Socket::IsListenerSameUser(Port()), true);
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
        // Reads while the main thread sends, since a send this large would otherwise wait for a
        // reader; the thread joins as the block closes, before the bytes are compared.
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
        // Receiving first holds the child until the parent has checked its peer and sent a byte,
        // so each end is judged while the other still lives.
        _exit(socket.Receive(byte) && !socket.IsPeerSameUser() && socket.Send(byte) ? 0 : 1);
    }
    const Socket accepted = listener.Accept();
    EXPECT_FALSE(accepted.IsPeerSameUser());
    EXPECT_TRUE(accepted.Send(std::array<uint8_t, 1>{}));
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
}

TEST(Socket, KnowsAListenerOfAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can become another user";
    constexpr uid_t kNobody = 65534;
    // Carries one byte from the child once it has tried to listen, so the parent does not ask
    // about the port too early.
    std::array<int, 2> ready{};
    ASSERT_EQ(pipe(ready.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        const Listener listener = setuid(kNobody) == 0 ? Listener::Open(Port()) : Listener();
        const char byte = listener ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 1);
    EXPECT_EQ(Socket::IsListenerSameUser(Port()), false);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace voxtrel::platform
