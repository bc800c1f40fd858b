#include "platform/system/TemporaryFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "platform/system/ChildProcess.h"
#include "platform/system/CrashGuard.h"

namespace voxtrel::platform {
namespace {

constexpr const char* kName = ".saving-1";

[[noreturn]] void MarkAndRaise(const test::SharedFolder& folder, int signal) {
    test::LeaveNoCore();
    std::signal(signal, SIG_DFL);
    TemporaryFileMark mark;
    mark.Begin(folder.Write(kName, "half"));
    raise(signal);
    _exit(1);
}

TEST(TemporaryFileMark, ASignalWhoseDefaultEndsTheProcessRemovesTheMarkedFile) {
    test::RunEachDeathTestInAFreshProcess();
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXCPU, SIGXFSZ}) {
        const test::SharedFolder folder;
        EXPECT_EXIT(MarkAndRaise(folder, signal), testing::KilledBySignal(signal), "");
        EXPECT_FALSE(std::filesystem::exists(folder.Path(kName))) << strsignal(signal);
    }
}

/// As a sanitizer's handler does, which came before ours: it reports the fault and exits.
[[noreturn]] void FaultAfterAHandlerThatExits(const test::SharedFolder& folder) {
    struct sigaction reportAndExit {};
    reportAndExit.sa_handler = [](int) { _exit(7); };
    sigaction(SIGSEGV, &reportAndExit, nullptr);
    RunGuarded([] {});
    TemporaryFileMark mark;
    mark.Begin(folder.Write(kName, "half"));
    raise(SIGSEGV);
    _exit(1);
}

TEST(TemporaryFileMark, AFaultThatAnEarlierHandlerEndsRemovesTheMarkedFile) {
    test::RunEachDeathTestInAFreshProcess();
    const test::SharedFolder folder;
    EXPECT_EXIT(FaultAfterAHandlerThatExits(folder), testing::ExitedWithCode(7), "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path(kName)));
}

}  // namespace
}  // namespace voxtrel::platform
