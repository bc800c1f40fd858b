/*
 * Child processes mark a half-written file and then end by a signal, while the parent checks both
 * which signal ended them and that the file is gone. Both sides must reach the same folder, or the
 * parent's check would pass without proving anything.
 */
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
    // A signal that the parent ignores stays ignored in the child, as SIGHUP does under nohup;
    // raise would then return and the child would exit with 1.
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

/// A mark that outlives the guard whose fault removed its file, while the next mark takes the slot
/// that the fault gave back: ending the first must leave the second armed.
[[noreturn]] void EndAMarkBehindAFault(const test::SharedFolder& folder) {
    test::LeaveNoCore();
    std::signal(SIGTERM, SIG_DFL);
    TemporaryFileMark outlivesItsGuard;
    RunGuarded([&] {
        outlivesItsGuard.Begin(folder.Write(".saving-0", "half"));
        raise(SIGSEGV);
    });
    if (std::filesystem::exists(folder.Path(".saving-0"))) _exit(2);
    TemporaryFileMark next;
    next.Begin(folder.Write(kName, "half"));
    // If this released the slot without regard to who holds it now, SIGTERM would still end the
    // process, but .saving-1 would remain for the parent to find.
    outlivesItsGuard.End();
    raise(SIGTERM);
    _exit(1);
}

TEST(TemporaryFileMark, AMarkWhoseFileAFaultRemovedEndsWithoutEndingAnother) {
    test::RunEachDeathTestInAFreshProcess();
    const test::SharedFolder folder;
    EXPECT_EXIT(EndAMarkBehindAFault(folder), testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path(kName)));
}

}  // namespace
}  // namespace voxtrel::platform
