#include "platform/net/PeerProcess.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/net/Socket.h"

namespace voxtrel::platform {
namespace {

using namespace std::chrono_literals;
using State = PeerProcess::State;

uint16_t Port() {
    return std::atoi(std::getenv("VOXTREL_SERVER_PORT"));
}

/// A process of its own at the other end of a connection to our port. It waits until it is told
/// to exit, with the status it is given, and is killed with the object.
class PeerChild {
public:
    explicit PeerChild(const Listener& listener) {
        EXPECT_EQ(pipe(orders_.data()), 0);
        pid_ = fork();
        if (pid_ == 0) Run();
        close(orders_[0]);
        accepted_ = listener.Accept();
    }
    ~PeerChild() {
        close(orders_[1]);
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    PeerChild(const PeerChild&) = delete;
    PeerChild& operator=(const PeerChild&) = delete;

    const Socket& Connection() const { return accepted_; }
    pid_t Id() const { return pid_; }

    void Exit(uint8_t status) const { EXPECT_EQ(write(orders_[1], &status, 1), 1); }
    void Signal(int signal) const { kill(pid_, signal); }
    void Collect() { waitpid(std::exchange(pid_, 0), nullptr, 0); }

    /// The state letter that the kernel gives the process now.
    char KernelState() const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
        const std::string line{std::istreambuf_iterator<char>(file), {}};
        const size_t nameEnd = line.rfind(')');
        return nameEnd + 2 < line.size() ? line[nameEnd + 2] : '?';
    }

    /// Waits for the kernel to say that the process is in one of the states.
    bool AwaitKernelState(std::string_view states) const {
        for (int tries = 0; tries < 5000; ++tries) {
            if (states.find(KernelState()) != std::string_view::npos) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

private:
    /// Only system calls here: the parent's other threads do not exist in this process.
    [[noreturn]] void Run() {
        close(orders_[1]);
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(Port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            _exit(100);
        }
        uint8_t status = 0;
        while (read(orders_[0], &status, 1) < 0) {
        }
        _exit(status);
    }

    std::array<int, 2> orders_{};
    pid_t pid_ = 0;
    Socket accepted_;
};

// A tracer stops a process for a moment at each system call: only a stop that lasts counts, and
// each stop is timed afresh.
TEST(PeerProcess, IsStoppedOnlyOnceItHasStayedSoForHalfASecond) {
    const Listener listener = Listener::Open(Port());
    PeerChild child(listener);
    std::optional<PeerProcess> peer = PeerProcess::Of(child.Connection());
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->Watch(), State::Running);

    for (int stop = 0; stop < 3; ++stop) {
        child.Signal(SIGSTOP);
        ASSERT_TRUE(child.AwaitKernelState("T"));
        EXPECT_EQ(peer->Watch(), State::Running) << "as it stops";
        child.Signal(SIGCONT);
        ASSERT_TRUE(child.AwaitKernelState("RS"));
        EXPECT_EQ(peer->Watch(), State::Running);
    }
    child.Signal(SIGSTOP);
    ASSERT_TRUE(child.AwaitKernelState("T"));
    EXPECT_EQ(peer->Watch(), State::Running);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(peer->Watch(), State::Stopped);
    child.Signal(SIGCONT);
    ASSERT_TRUE(child.AwaitKernelState("RS"));
    EXPECT_EQ(peer->Watch(), State::Running);
    EXPECT_EQ(peer->End(), std::nullopt);
}

// How it ended is known while its parent has not collected it, and kept after.
TEST(PeerProcess, EndsAsItExitsOrIsKilledAndTellsHowWhereItCan) {
    const Listener listener = Listener::Open(Port());
    const struct {
        const char* what;
        void (*end)(const PeerChild&);
        std::string signal;
        int status;
    } cases[] = {
        {"exits", [](const PeerChild& child) { child.Exit(3); }, "", 3},
        {"exits well", [](const PeerChild& child) { child.Exit(0); }, "", 0},
        {"is killed", [](const PeerChild& child) { child.Signal(SIGKILL); }, "SIGKILL", 0},
        {"is interrupted", [](const PeerChild& child) { child.Signal(SIGINT); }, "SIGINT", 0},
    };
    for (const auto& [what, end, signal, status] : cases) {
        SCOPED_TRACE(what);
        PeerChild child(listener);
        std::optional<PeerProcess> peer = PeerProcess::Of(child.Connection());
        ASSERT_TRUE(peer);
        end(child);
        ASSERT_TRUE(child.AwaitKernelState("Z"));
        EXPECT_EQ(peer->Watch(), State::Ended);
        ASSERT_TRUE(peer->End());
        EXPECT_EQ(peer->End()->signal, signal);
        EXPECT_EQ(peer->End()->status, status);

        child.Collect();
        EXPECT_EQ(peer->Watch(), State::Ended);
        EXPECT_TRUE(peer->End());
    }

    // Collected before anyone looked: that it ended is all there is to know.
    PeerChild child(listener);
    std::optional<PeerProcess> peer = PeerProcess::Of(child.Connection());
    ASSERT_TRUE(peer);
    child.Exit(5);
    child.Collect();
    EXPECT_EQ(peer->Watch(), State::Ended);
    EXPECT_EQ(peer->End(), std::nullopt);
}

}  // namespace
}  // namespace voxtrel::platform
