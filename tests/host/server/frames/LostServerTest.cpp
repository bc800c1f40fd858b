// Render processes that the server stops serving, or never serves: each renders what is left by
// itself, and writes every frame.

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "host/server/Conversation.h"
#include "host/server/Server.h"
#include "host/server/ServerLink.h"
#include "support/FreePort.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::Socket;
using ::testing::HasSubstr;

constexpr int kFrames = 16;

/// The servers below serve back ends of their own, which must outlive every client thread: each
/// waits so long at its end for the clients to leave, however loaded the machine, and says when
/// one did not.
constexpr auto kClientsLeave = std::chrono::milliseconds(60s);
constexpr char kSize[] = "96x54";

uint16_t UseNewPort() {
    const uint16_t port = test::FindFreePort();
    setenv("VOXTREL_SERVER_PORT", std::to_string(port).c_str(), /*overwrite=*/1);
    return port;
}

bool WaitFor(const std::function<bool()>& done, Clock::duration limit) {
    for (const auto giveUp = Clock::now() + limit; Clock::now() < giveUp;) {
        if (done()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return done();
}

/// `voxtrel render` in a process of its own, with the signals that stop a process as they are by
/// default, as in a terminal. It is killed with the object, if it still runs.
class Program {
public:
    Program(const std::string& arguments, const std::string& errors) : errors_(errors) {
        const std::string command = "exec " VOXTREL_PROGRAM " render " + arguments;
        pid_ = fork();
        if (pid_ < 0) ADD_FAILURE() << "cannot start voxtrel render: " << std::strerror(errno);
        if (pid_ != 0) return;
        // Only system calls here: the parent's other threads do not exist in this process.
        const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(errorFile, STDERR_FILENO);
        dup2(nowhere, STDOUT_FILENO);
        for (const int signal : {SIGINT, SIGTERM, SIGQUIT}) std::signal(signal, SIG_DFL);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(127);
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Never to a pid of 0 or less, which would signal this test's group or every process.
    void Signal(int signal) const {
        if (pid_ > 0) kill(pid_, signal);
    }

    /// What it wrote on its standard error, for a failure to show.
    std::string Errors() const { return "voxtrel render said:\n" + test::ReadText(errors_); }

    /// The exit status, or 128 and the signal that ended it. One that runs past the limit is
    /// killed.
    int Wait(Clock::duration limit = 180s) {
        int status = -1;
        const pid_t pid = std::exchange(pid_, 0);
        if (pid <= 0) return -1;
        if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    const std::string errors_;
    pid_t pid_ = 0;
};

/// A process of another user that holds the port, and greets whoever connects as a server of
/// this build would.
class StrangersServer {
public:
    explicit StrangersServer(uint16_t port) {
        std::array<int, 2> ready{};
        EXPECT_EQ(pipe(ready.data()), 0);
        child_ = fork();
        if (child_ == 0) Serve(port, ready[1]);
        if (child_ < 0) ADD_FAILURE() << "cannot start the server: " << std::strerror(errno);
        char byte = 0;
        listening_ = child_ > 0 && read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
        close(ready[1]);
    }
    ~StrangersServer() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    StrangersServer(const StrangersServer&) = delete;
    StrangersServer& operator=(const StrangersServer&) = delete;

    bool IsListening() const { return listening_; }

private:
    [[noreturn]] static void Serve(uint16_t port, int ready) {
        constexpr uid_t kNobody = 65534;
        const platform::Listener listener =
            setuid(kNobody) == 0 ? platform::Listener::Open(port) : platform::Listener();
        const char byte = listener ? 1 : 0;
        if (write(ready, &byte, 1) != 1 || !listener) _exit(1);
        std::array<Socket, 64> kept;
        for (size_t count = 0;; ++count) {
            Socket& socket = kept[count % kept.size()];
            socket = listener.Accept();
            std::array<uint8_t, 8 + sizeof(BuildStamp)> greeting{};
            if (socket.Receive(greeting, Clock::now() + 1s)) {
                static_cast<void>(socket.Send(BytesOf(ServerReply::Done)));
            }
        }
    }

    pid_t child_ = 0;
    bool listening_ = false;
};

/// One process that connects to the port and hangs up, again and again, from before the server
/// listens until the object goes.
class ConnectionLoop {
public:
    ConnectionLoop(uint16_t port, int perSecond) : child_(fork()) {
        if (child_ < 0) ADD_FAILURE() << "cannot start the loop: " << std::strerror(errno);
        if (child_ != 0) return;
        const auto pause = std::chrono::microseconds(1'000'000 / perSecond);
        for (;;) {
            static_cast<void>(Socket::Connect(port));
            std::this_thread::sleep_for(pause);
        }
    }
    ~ConnectionLoop() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

private:
    const pid_t child_;
};

/// Renders one frame of `test::WholeFrame` on the link: whether its pixels came, as painted.
bool PlayFrame(ServerLink& link) {
    for (const auto& [command, payload] : test::WholeFrame()) {
        if (link.SendCommand(command, payload) != ServerReply::Done) return false;
        if (command == ServerCommand::GetLosses) {
            std::array<uint8_t, 4> linesLength{};
            if (!link.Receive(linesLength)) return false;
        }
        if (command == ServerCommand::EndFrame) {
            std::vector<uint8_t> pixels(test::kTinyImage.SizeInBytes());
            return link.Receive(pixels) &&
                   pixels == std::vector<uint8_t>(pixels.size(), test::CheckingBackend::kPaint);
        }
    }
    return false;
}

class LostServerTest : public ::testing::Test {
protected:
    static std::string Arguments(const std::string& prefix, int lastFrame, bool renderEngine) {
        return fmt::format("{} --size {} --frames 0-{} -o {}{}",
                           test::SourcePath("examples/replicator.json"), kSize, lastFrame,
                           folder_.Path(prefix + "_####.png"),
                           renderEngine ? " --render-engine" : "");
    }

    static std::string FramePath(const std::string& prefix, int frame) {
        return folder_.Path(fmt::format("{}_{:04}.png", prefix, frame));
    }

    /// Whether all of the frames that a process wrote are those that a process alone writes.
    static bool WroteEveryFrame(const std::string& prefix, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const std::vector<uint8_t> written = test::ReadBytes(FramePath(prefix, frame));
            if (written.empty() || written != test::ReadBytes(FramePath("alone", frame))) {
                ADD_FAILURE() << FramePath(prefix, frame);
                return false;
            }
        }
        return true;
    }

    static void SetUpTestSuite() {
        UseNewPort();
        Program alone(Arguments("alone", kFrames - 1, false), folder_.Path("alone.txt"));
        ASSERT_EQ(alone.Wait(), 0) << alone.Errors();
    }

    static inline test::TempFolder folder_;
};

TEST_F(LostServerTest, NoFrameIsLostToTheServer) {
    // The client begins to be served, and then the process that hosts the server ends, or stops.
    // It is this test's child, so how it ended is there to be seen.
    const auto hostEndsWhileAClientRenders = [](int signal) {
        const uint16_t port = UseNewPort();
        const std::string client = fmt::format("served{}", signal);
        Program host(Arguments(fmt::format("host{}", signal), 999, true),
                     folder_.Path(client + "_host.txt"));
        EXPECT_TRUE(WaitFor([port] { return Socket::IsListenerSameUser(port) == true; }, 60s));

        const Clock::time_point start = Clock::now();
        Program program(Arguments(client, kFrames - 1, true), folder_.Path(client + ".txt"));
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(FramePath(client, 1)); }, 60s));
        host.Signal(signal);
        EXPECT_EQ(program.Wait(), 0) << program.Errors() << host.Errors();
        const Clock::duration took = Clock::now() - start;

        EXPECT_TRUE(WroteEveryFrame(client, kFrames));
        const std::string what = signal == SIGSTOP
                                     ? "was stopped"
                                     : fmt::format("was ended by SIG{}", sigabbrev_np(signal));
        EXPECT_THAT(test::ReadText(folder_.Path(client + ".txt")),
                    HasSubstr("The render server's process " + what +
                              ", so this render process renders the rest by itself."));
        return took;
    };

    // The holder's frame takes three of its turns, and is written; the waiter is served after it.
    const auto longFrameWhileAnotherWaits = [] {
        const uint16_t port = UseNewPort();
        test::CheckingBackend backend;
        std::optional<Server> server(
            std::in_place, platform::Listener::Open(port), backend,
            ServerTimeouts{.turn = 1s, .idleClients = 0ms, .cutOff = kClientsLeave});
        backend.sampling.Shut();
        std::optional<ServerLink> holder = ServerLink::Connect(port);
        EXPECT_TRUE(holder);
        std::atomic<bool> written = false;
        std::jthread rendering([&] { written = holder && PlayFrame(*holder); });
        backend.sampling.AwaitHeld();

        const Clock::time_point start = Clock::now();
        const std::jthread finishing([&] {
            std::this_thread::sleep_for(3s);
            backend.sampling.Open();
        });
        std::optional<ServerLink> waiter = ServerLink::Connect(port);
        EXPECT_TRUE(waiter && PlayFrame(*waiter));
        const Clock::duration took = Clock::now() - start;
        rendering.join();
        EXPECT_TRUE(written);
        EXPECT_TRUE(server->Close());
        return took;
    };

    const auto anotherUsersServer = [] {
        if (geteuid() != 0) {
            std::printf("Skipped another user's server: only root can become another user\n");
            return Clock::duration();
        }
        const StrangersServer stranger(UseNewPort());
        EXPECT_TRUE(stranger.IsListening());
        const Clock::time_point start = Clock::now();
        Program program(Arguments("stranger", kFrames - 1, true), folder_.Path("stranger.txt"));
        EXPECT_EQ(program.Wait(), 0) << program.Errors();
        const Clock::duration took = Clock::now() - start;
        EXPECT_TRUE(WroteEveryFrame("stranger", kFrames));
        EXPECT_THAT(test::ReadText(folder_.Path("stranger.txt")), HasSubstr("is another user's"));
        return took;
    };

    // A process that connects and hangs up at once, 400 times a second, must not shut the others
    // out: the honest client's time is what it waits then.
    const auto connectionLoop = [] {
        const uint16_t port = UseNewPort();
        const ConnectionLoop loop(port, 400);
        test::CheckingBackend backend;
        Server server(platform::Listener::Open(port), backend,
                      {.idleClients = 0ms, .lastFrames = 0ms, .cutOff = kClientsLeave});
        std::this_thread::sleep_for(10s);

        const Clock::time_point start = Clock::now();
        std::optional<ServerLink> honest = ServerLink::Connect(port);
        EXPECT_TRUE(honest && PlayFrame(*honest));
        const Clock::duration took = Clock::now() - start;
        EXPECT_TRUE(server.Close());
        return took;
    };

    const struct {
        const char* what;
        std::chrono::milliseconds bound;
        std::function<Clock::duration()> run;
    } cases[] = {
        {"the host interrupted", 60s, [&] { return hostEndsWhileAClientRenders(SIGINT); }},
        {"the host killed", 60s, [&] { return hostEndsWhileAClientRenders(SIGKILL); }},
        {"the host ended", 60s, [&] { return hostEndsWhileAClientRenders(SIGTERM); }},
        {"the host stopped", 60s, [&] { return hostEndsWhileAClientRenders(SIGSTOP); }},
        {"a frame of three turns while another waits", 5s, longFrameWhileAnotherWaits},
        {"another user's server", 60s, anotherUsersServer},
        {"400 connections a second from one process", 5s, connectionLoop},
    };
    for (const auto& [what, bound, run] : cases) {
        SCOPED_TRACE(what);
        const Clock::duration took = run();
        EXPECT_LT(took, bound);
        std::printf("%s: %.1f s\n", what, std::chrono::duration<double>(took).count());
    }
}

}  // namespace
}  // namespace voxtrel
