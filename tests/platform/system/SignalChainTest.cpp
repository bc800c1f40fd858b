// The effect lives in its host's process: whatever the host set for a signal stays so, and a
// fault that reaches a handler from before ours reaches it as the system would have delivered it.

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/system/ChildProcess.h"
#include "platform/system/CrashGuard.h"
#include "platform/system/FileSaver.h"
#include "platform/system/SignalChain.h"

namespace voxtrel::platform {
namespace {

using SignalAction = struct sigaction;

/// What the effect does that may touch signals: save a file, and guard a call.
void UseTheEffect(const test::SharedFolder& folder) {
    FileSaver saver(folder.Path("frame.png"));
    saver.Write("picture");
    if (!saver.Commit()) _exit(2);
    RunGuarded([] {});
}

bool SameAction(const SignalAction& a, const SignalAction& b) {
    bool sameMask = true;
    for (int signal = 1; signal < NSIG; ++signal) {
        sameMask &= sigismember(&a.sa_mask, signal) == sigismember(&b.sa_mask, signal);
    }
    return a.sa_handler == b.sa_handler && a.sa_flags == b.sa_flags && sameMask;
}

/// Whether a read that waits for a pipe ends with EINTR when SIGINT comes.
bool ReadUntilInterrupted() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    // Again and again, since the first may come before the read begins; and at last a byte, so
    // that a read which the signal does not end ends all the same.
    std::atomic<bool> done = false;
    const pthread_t reader = pthread_self();
    std::thread interrupter([&] {
        constexpr auto kPause = std::chrono::milliseconds(10);
        constexpr int kTries = 300;
        for (int attempt = 0; attempt < kTries && !done; ++attempt) {
            pthread_kill(reader, SIGINT);
            std::this_thread::sleep_for(kPause);
        }
        [[maybe_unused]] const ssize_t wrote = write(pipeEnds[1], "x", 1);
    });
    char byte;
    const bool interrupted = read(pipeEnds[0], &byte, 1) < 0 && errno == EINTR;
    done = true;
    interrupter.join();
    return interrupted;
}

/// Handlers with flags and a mask of the host's own, and an ignored signal, which the effect must
/// leave as they are. Exits with the number of one that changed.
[[noreturn]] void SetActionsAndUseTheEffect(const test::SharedFolder& folder) {
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        SignalAction host{};
        host.sa_handler = [](int) {};
        host.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaddset(&host.sa_mask, SIGUSR1);
        sigaction(signal, &host, nullptr);
    }
    signal(SIGXCPU, SIG_IGN);
    std::array<SignalAction, NSIG> before{};
    for (const int signal : kEndingSignals) sigaction(signal, nullptr, &before[signal]);

    UseTheEffect(folder);
    for (const int signal : kEndingSignals) {
        SignalAction after;
        sigaction(signal, nullptr, &after);
        const bool isTheHosts = before[signal].sa_handler != SIG_DFL;
        if (isTheHosts && !SameAction(before[signal], after)) _exit(signal);
    }
    _exit(0);
}

TEST(SignalChain, TheHostsEndingSignalsStayAsItSetThem) {
    test::RunEachDeathTestInAFreshProcess();
    const test::SharedFolder folder;
    EXPECT_EXIT(SetActionsAndUseTheEffect(folder), testing::ExitedWithCode(0), "");
}

// A host that installed SIGINT without SA_RESTART, so that Ctrl-C ends its wait.
TEST(SignalChain, AReadOfTheHostThatASignalInterruptsStaysInterrupted) {
    test::RunEachDeathTestInAFreshProcess();
    const test::SharedFolder folder;
    EXPECT_EXIT(
        {
            SignalAction host{};
            host.sa_handler = [](int) {};
            sigaction(SIGINT, &host, nullptr);
            UseTheEffect(folder);
            _exit(ReadUntilInterrupted() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

volatile sig_atomic_t calls = 0;

/// An earlier handler of the fault, which says what the system would have blocked for it.
void NoteMask(int signal) {
    calls = calls + 1;
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    if (sigismember(&blocked, SIGUSR1) != 1) _exit(4);
    if (sigismember(&blocked, signal) != 0) _exit(5);
}

/// A driver's handler that came before ours, and asked for a mask and for SA_NODEFER and
/// SA_RESETHAND: it must run once under that mask, and the next fault must have the default.
[[noreturn]] void FaultTwiceAfterADriversHandler() {
    test::LeaveNoCore();
    SignalAction driver{};
    driver.sa_handler = NoteMask;
    driver.sa_flags = SA_NODEFER | SA_RESETHAND;
    sigaddset(&driver.sa_mask, SIGUSR1);
    sigaction(SIGFPE, &driver, nullptr);
    RunGuarded([] {});
    raise(SIGFPE);
    if (calls != 1) _exit(6);
    raise(SIGFPE);
    _exit(calls == 1 ? 7 : 8);
}

TEST(SignalChain, AFaultGoesToTheHandlerBeforeOursAsTheSystemWouldHaveGivenIt) {
    EXPECT_EXIT(FaultTwiceAfterADriversHandler(), testing::KilledBySignal(SIGFPE), "");
}

}  // namespace
}  // namespace voxtrel::platform
