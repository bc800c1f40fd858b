// Work that may end its process runs in a helper: however the helper ends, the caller learns how,
// in time, and stays as it was; the helper holds nothing of the caller's and dies with it.

#include "platform/system/HelperProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/ChildProcess.h"
#include "support/TestFiles.h"

namespace voxtrel::platform {
namespace {

using namespace std::chrono_literals;
using Kind = HelperEnding::Kind;

constexpr auto kDeadline = 60s;
constexpr const char* kHelper = VOXTREL_HELPER_PROGRAM;

HelperEnding RunTestHelper(const std::vector<std::string>& commands,
                           std::chrono::milliseconds deadline) {
    return RunHelper(kHelper, commands, deadline);
}

struct EndingCase {
    const char* name;
    std::vector<std::string> commands;
    Kind kind;
    int code;
    const char* lastLine;
    const char* report = "";
};

const EndingCase kEndings[] = {
    {"returns", {"say", "built\n", "report", "done"}, Kind::Exited, 0, "built", "done"},
    // As a driver does on an error: its line on stderr, then exit().
    {"exits",
     {"complain", "noise\nLLVM ERROR: IO failure on output stream: File too large", "exit", "1"},
     Kind::Exited,
     1,
     "LLVM ERROR: IO failure on output stream: File too large"},
    {"reports, then exits", {"report", "f", "exit", "0"}, Kind::Exited, 0, "", "f"},
    {"aborts", {"abort"}, Kind::Signalled, SIGABRT, ""},
    {"faults", {"say", "before", "fault"}, Kind::Signalled, SIGSEGV, "before"},
    {"says much", {"lines", "10000"}, Kind::Exited, 0, "line 9999"},
};

bool SameActions(const struct sigaction (&a)[NSIG], const struct sigaction (&b)[NSIG]) {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (a[signal].sa_handler != b[signal].sa_handler ||
            a[signal].sa_flags != b[signal].sa_flags)
            return false;
    }
    return true;
}

TEST(HelperProcess, TellsHowTheHelperEnded) {
    test::LeaveNoCore();
    // A fault handler that resumes the caller's work, as a crash guard does, must not run in the
    // helper, nor change.
    struct sigaction resume {};
    resume.sa_handler = [](int) { _exit(77); };
    sigaction(SIGSEGV, &resume, nullptr);
    struct sigaction before[NSIG] = {};
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, nullptr, &before[signal]);

    for (const EndingCase& expected : kEndings) {
        const HelperEnding ending = RunTestHelper(expected.commands, kDeadline);
        EXPECT_EQ(ending.kind, expected.kind) << expected.name << " " << ending.code;
        EXPECT_EQ(ending.code, expected.code) << expected.name;
        EXPECT_EQ(ending.lastLine, expected.lastLine) << expected.name;
        EXPECT_EQ(ending.report, expected.report) << expected.name;
    }
    struct sigaction after[NSIG] = {};
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, nullptr, &after[signal]);
    EXPECT_TRUE(SameActions(before, after));
    signal(SIGSEGV, SIG_DFL);
}

TEST(HelperProcess, SaysWhereTheProgramIsMissing) {
    const test::TempFolder folder;
    const HelperEnding ending = RunHelper(folder.Path("none"), {}, kDeadline);
    EXPECT_EQ(ending.kind, Kind::NotStarted);
    EXPECT_EQ(ending.code, ENOENT);
}

// Only its own three descriptors and the report reach the helper, whatever the caller left open
// across programs; its signals start at their defaults, unblocked, but for the disposition that
// decides how a write past the file-size limit ends, which is the caller's.
TEST(HelperProcess, TakesNothingOfTheCallersButTheFileSizeLimitsSignal) {
    const int inherited = open("/dev/null", O_RDONLY);
    ASSERT_GE(inherited, 0);
    sigset_t blocked, before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    struct sigaction ignore {
    }, interrupt{}, fileSize{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &interrupt);
    sigaction(SIGXFSZ, &ignore, &fileSize);

    const HelperEnding descriptors = RunTestHelper({"descriptors"}, kDeadline);
    const HelperEnding signals = RunTestHelper({"signals"}, kDeadline);

    sigaction(SIGINT, &interrupt, nullptr);
    sigaction(SIGXFSZ, &fileSize, nullptr);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    close(inherited);
    EXPECT_EQ(descriptors.lastLine, "0 1 2 3");
    EXPECT_EQ(signals.lastLine, "ignored " + std::to_string(SIGXFSZ) + ", blocked");
}

TEST(HelperProcess, KillsAHelperPastTheDeadline) {
    // Also one that closed its output, which the caller no longer hears from.
    for (const bool silent : {false, true}) {
        const auto start = std::chrono::steady_clock::now();
        const HelperEnding ending = RunTestHelper(
            silent ? std::vector<std::string>{"silence", "wait"} : std::vector<std::string>{"wait"},
            200ms);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(ending.kind, Kind::TimedOut) << silent;
        EXPECT_GE(waited, 200ms);
        EXPECT_LT(waited, 20s) << "busy machines take long, but not this long";
    }
}

/// The helper's process id, once it has written it; 0 when it does not within the deadline.
pid_t AwaitPid(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < kDeadline) {
        std::ifstream file(path);
        pid_t pid = 0;
        if (file >> pid >> std::ws && file.eof() && pid > 0) return pid;
        std::this_thread::sleep_for(10ms);
    }
    return 0;
}

// A caller killed while it waits, as a host may be, takes its helper with it: the helper holds
// the host's pipes and drivers, and would wait to its deadline or for ever.
TEST(HelperProcess, TheHelperDiesWithItsCaller) {
    const test::TempFolder folder;
    const std::string pidFile = folder.Path("pid");
    const int ending = test::RunInChild([&] {
        // The helper is left to this process once its caller is gone, so it can be waited for.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        const pid_t caller = fork();
        if (caller == 0) {
            RunTestHelper({"pid", pidFile, "wait"}, kDeadline);
            _exit(0);
        }
        const pid_t helper = AwaitPid(pidFile);
        kill(caller, SIGKILL);
        waitpid(caller, nullptr, 0);
        if (helper == 0) _exit(1);
        // Past the helper's deadline it would be its caller's to kill, and no caller is left.
        int status = 0;
        const auto start = std::chrono::steady_clock::now();
        while (waitpid(helper, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - start > kDeadline / 2) {
                kill(helper, SIGTERM);
                waitpid(helper, &status, 0);
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        _exit(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    });
    EXPECT_EQ(ending, 1000 + SIGKILL) << "the helper outlived its caller";
}

TEST(HelperProcess, AHelperWithoutItsParentEndsAtOnce) {
    // Each names the process that runs it, which is no parent of its own.
    const std::vector<std::string (*)()> kNotTheParent = {
        [] { return std::string(); },
        [] { return std::string("1"); },
        [] { return std::to_string(getpid()); },
        [] { return std::to_string(getppid()) + "x"; },
    };
    for (size_t i = 0; i < kNotTheParent.size(); ++i) {
        const int ending =
            test::RunInChild([&] { _exit(EndWithParent(kNotTheParent[i]()) ? 1 : 0); });
        EXPECT_EQ(ending, 1000) << i;
    }
    const int ending =
        test::RunInChild([] { _exit(EndWithParent(std::to_string(getppid())) ? 1 : 0); });
    EXPECT_EQ(ending, 1001);
}

}  // namespace
}  // namespace voxtrel::platform
