// The effect lives in its host's process: whatever the host set for a signal stays so, and a
// fault that reaches a handler from before ours reaches it as the system would have delivered it.

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/system/ChildProcess.h"
#include "platform/system/CrashGuard.h"
#include "platform/system/FileSaver.h"
#include "platform/system/SignalChain.h"
#include "platform/system/TemporaryFiles.h"

// Defined where the tests are built with a sanitizer.
extern "C" [[gnu::weak]] void __sanitizer_print_stack_trace();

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

/// A page that the host guards, as a collector or a JIT does, and whose faults it mends.
struct GuardedPage {
    GuardedPage()
        : size(sysconf(_SC_PAGESIZE)),
          bytes(static_cast<char*>(
              mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}

    void Guard() const { mprotect(bytes, size, PROT_NONE); }
    void Open() const { mprotect(bytes, size, PROT_READ | PROT_WRITE); }
    void Touch() const { *static_cast<volatile char*>(bytes) = 1; }

    const size_t size;
    char* const bytes;
};

const GuardedPage* page = nullptr;
volatile sig_atomic_t mended = 0;

void MendPlain(int) {
    page->Open();
    mended = mended + 1;
}

void MendWithInfo(int, siginfo_t* info, void*) {
    // What the system gives a handler of its own: the address that faulted.
    if (info->si_addr != page->bytes) _exit(9);
    MendPlain(0);
}

enum class Installed { BeforeTheEffect, AfterTheEffect };

struct HostHandler {
    const char* name;
    int flags;
    Installed installed;
};

void Install(const HostHandler& host) {
    SignalAction mend{};
    if (host.flags & SA_SIGINFO) {
        mend.sa_sigaction = MendWithInfo;
    } else {
        mend.sa_handler = MendPlain;
    }
    mend.sa_flags = host.flags;
    sigaction(SIGSEGV, &mend, nullptr);
}

constexpr const char* kHalfSaved = ".saving-1";

/// A host that mends three faults of its own while the effect guards its calls and marks a file
/// that it is writing. Exits with 0 where every fault reached the host and the file is still there.
[[noreturn]] void FaultThriceUnderAHostHandler(const HostHandler& host,
                                               const test::SharedFolder& folder) {
    test::LeaveNoCore();
    std::signal(SIGSEGV, SIG_DFL);
    const GuardedPage guarded;
    page = &guarded;
    if (host.installed == Installed::BeforeTheEffect) Install(host);
    UseTheEffect(folder);
    if (host.installed == Installed::AfterTheEffect) Install(host);
    TemporaryFileMark mark;
    mark.Begin(folder.Write(kHalfSaved, "half"));
    for (int fault = 0; fault < 3; ++fault) {
        RunGuarded([] {});
        guarded.Guard();
        guarded.Touch();
    }
    _exit(mended == 3 && std::filesystem::exists(folder.Path(kHalfSaved)) ? 0 : 3);
}

TEST(SignalChain, AHostsHandlerThatMendsAFaultGetsEveryFaultAndKeepsItsFiles) {
    test::RunEachDeathTestInAFreshProcess();
    const HostHandler kHosts[] = {
        {"a plain handler", 0, Installed::BeforeTheEffect},
        {"one with the fault's details", SA_SIGINFO, Installed::BeforeTheEffect},
        {"one that lets the fault in again", SA_NODEFER, Installed::BeforeTheEffect},
        {"one installed after the effect", SA_SIGINFO, Installed::AfterTheEffect},
        {"a plain one installed after the effect", 0, Installed::AfterTheEffect},
    };
    for (const HostHandler& host : kHosts) {
        const test::SharedFolder folder;
        EXPECT_EXIT(FaultThriceUnderAHostHandler(host, folder), testing::ExitedWithCode(0), "")
            << host.name;
    }
}

SignalAction foundByTheDriver;

/// As LLVM's handler does: it puts back what it found, and lets the fault come again.
void PutBackWhatWasFound(int) {
    sigaction(SIGSEGV, &foundByTheDriver, nullptr);
}

/// As a driver's handler does that chains to what it found.
void CallWhatWasFound(int signal, siginfo_t* info, void* context) {
    foundByTheDriver.sa_sigaction(signal, info, context);
}

void InstallDriver(SignalAction driver) {
    sigaction(SIGSEGV, &driver, &foundByTheDriver);
}

/// What handles the host's faults before the effect's first call, or comes in after it.
struct Disposition {
    const char* name;
    void (*install)();
    Installed installed;
    enum Fault { OfThePage, Raised } fault = OfThePage;
    bool ends = true;
};

/// Three faults of the page, or three raised ones, under `disposition`. Exits with 0 where the
/// process goes on with its file.
[[noreturn]] void FaultThriceUnder(const Disposition& disposition,
                                   const test::SharedFolder& folder) {
    test::LeaveNoCore();
    std::signal(SIGSEGV, SIG_DFL);
    const GuardedPage guarded;
    page = &guarded;
    if (disposition.installed == Installed::BeforeTheEffect) disposition.install();
    UseTheEffect(folder);
    if (disposition.installed == Installed::AfterTheEffect) disposition.install();
    TemporaryFileMark mark;
    mark.Begin(folder.Write(kHalfSaved, "half"));
    for (int fault = 0; fault < 3; ++fault) {
        RunGuarded([] {});
        guarded.Guard();
        if (disposition.fault == Disposition::Raised) {
            raise(SIGSEGV);
        } else {
            guarded.Touch();
        }
    }
    _exit(std::filesystem::exists(folder.Path(kHalfSaved)) ? 0 : 3);
}

TEST(SignalChain, AFaultThatNothingMendsEndsTheProcessWithoutItsFiles) {
    test::RunEachDeathTestInAFreshProcess();
    const Disposition kDispositions[] = {
        {"the default", [] {}, Installed::BeforeTheEffect},
        {"a handler that asked to be reset after one fault",
         [] {
             SignalAction once{};
             once.sa_handler = MendPlain;
             once.sa_flags = SA_RESETHAND;
             sigaction(SIGSEGV, &once, nullptr);
         },
         Installed::BeforeTheEffect},
        {"ignored", [] { std::signal(SIGSEGV, SIG_IGN); }, Installed::BeforeTheEffect},
        {"a driver's that puts back what it found",
         [] {
             SignalAction driver{};
             driver.sa_handler = PutBackWhatWasFound;
             InstallDriver(driver);
         },
         Installed::AfterTheEffect},
        {"a driver's that calls what it found",
         [] {
             SignalAction driver{};
             driver.sa_sigaction = CallWhatWasFound;
             driver.sa_flags = SA_SIGINFO;
             InstallDriver(driver);
         },
         Installed::AfterTheEffect},
        {"ignored, and raised by the host", [] { std::signal(SIGSEGV, SIG_IGN); },
         Installed::BeforeTheEffect, Disposition::Raised, /*ends=*/false},
    };
    for (const Disposition& disposition : kDispositions) {
        const test::SharedFolder folder;
        if (disposition.ends) {
            // The system's default says nothing, nor does a sanitizer's handler that ours came
            // in front of: the process says what ended it, and where.
            EXPECT_EXIT(FaultThriceUnder(disposition, folder), testing::KilledBySignal(SIGSEGV),
                        "SIGSEGV ends process [0-9]+: at address 0x[0-9a-f]+ \\(code 2\\), on "
                        "thread [0-9]+ \"[^\"]*\"\\. Its stack:\n.*\\[0x[0-9a-f]+\\]")
                << disposition.name;
            EXPECT_FALSE(std::filesystem::exists(folder.Path(kHalfSaved))) << disposition.name;
        } else {
            EXPECT_EXIT(FaultThriceUnder(disposition, folder), testing::ExitedWithCode(0), "")
                << disposition.name;
        }
        std::filesystem::remove(folder.Path(kHalfSaved));
    }
}

/// A fault outside every guard, under the handler that the sanitizer installed before the effect
/// came: it ends the process, though it is not the default.
[[noreturn]] void FaultUnderTheSanitizer(const test::SharedFolder& folder) {
    test::LeaveNoCore();
    const GuardedPage guarded;
    UseTheEffect(folder);
    TemporaryFileMark mark;
    mark.Begin(folder.Write(kHalfSaved, "half"));
    guarded.Touch();
    _exit(0);
}

TEST(SignalChain, AFaultThatASanitizerEndsSaysWhereAndLeavesNoFiles) {
    if (!__sanitizer_print_stack_trace) GTEST_SKIP() << "The tests are built without a sanitizer";
    test::RunEachDeathTestInAFreshProcess();
    const test::SharedFolder folder;
    EXPECT_EXIT(
        FaultUnderTheSanitizer(folder), [](int status) { return status != 0; },
        "SIGSEGV ends process [0-9]+: at address 0x[0-9a-f]+ .*As the sanitizer sees it");
    EXPECT_FALSE(std::filesystem::exists(folder.Path(kHalfSaved)));
}

}  // namespace
}  // namespace voxtrel::platform
