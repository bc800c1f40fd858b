#include "platform/system/FileSaver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/system/ChildProcess.h"
#include "platform/system/CrashGuard.h"
#include "platform/system/TemporaryFiles.h"
#include "support/TestFiles.h"

namespace voxtrel::platform {
namespace {

using test::RunInChild;

/// As much as a large 16-bit picture takes, so that the signal comes while it is being written.
const std::vector<uint8_t> kPicture(8 << 20, 7);

size_t CountFiles(const std::string& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

/// When a saver's file gets its name: where the system makes unnamed files, as it commits; where
/// it makes none, from the start. Every test runs on both.
enum class Naming { WhenCommitted, FromTheStart };

class FileSaving : public testing::TestWithParam<Naming> {
protected:
    void SetUp() override {
        FileSaver::NameEveryFileFromTheStart(GetParam() == Naming::FromTheStart);
    }
    void TearDown() override { FileSaver::NameEveryFileFromTheStart(false); }

    /// Whether this run's files in `folder` have names while they are written, whatever was
    /// asked: a system without unnamed files, or without a table of open files, names them all.
    static bool Named(const std::string& folder) {
        if (GetParam() == Naming::FromTheStart || access("/proc/self/fd", F_OK) != 0) return true;
        const int unnamed = open(folder.c_str(), O_WRONLY | O_TMPFILE, 0600);
        if (unnamed < 0) return true;
        close(unnamed);
        return false;
    }
};

INSTANTIATE_TEST_SUITE_P(, FileSaving, testing::Values(Naming::WhenCommitted, Naming::FromTheStart),
                         [](const testing::TestParamInfo<Naming>& naming) {
                             return naming.param == Naming::FromTheStart ? "NamedFromTheStart"
                                                                         : "NamedWhenCommitted";
                         });

void SaveUntil(const std::string& path, int signal) {
    FileSaver saver(path);
    saver.Write(kPicture);
    kill(getpid(), signal);
    // Unless the signal was ignored, or handled by the program's own handler.
    if (!saver.Commit()) _exit(2);
}

TEST_P(FileSaving, ASignalThatEndsTheProcessWhileSavingLeavesNothingBehind) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU}) {
        const test::TempFolder folder;
        EXPECT_EQ(RunInChild([&] { SaveUntil(folder.Path("frame.png"), signal); }), signal);
        EXPECT_EQ(CountFiles(folder.Path()), 0u) << strsignal(signal);
    }
}

TEST_P(FileSaving, ASignalGoesOnToWhatHandledItBeforeAndAnIgnoredOneStaysIgnored) {
    // The program's own handler, which ends it in its own way. A file with a name stays behind
    // then: the handler is the host's, and the process ends without a word to the effect.
    const test::TempFolder handledFolder;
    const int handled = RunInChild([&] {
        struct sigaction own {};
        own.sa_handler = [](int) { _exit(3); };
        sigaction(SIGTERM, &own, nullptr);
        SaveUntil(handledFolder.Path("frame.png"), SIGTERM);
    });
    EXPECT_EQ(handled, 1003);
    EXPECT_FALSE(std::filesystem::exists(handledFolder.Path("frame.png")));
    EXPECT_EQ(CountFiles(handledFolder.Path()), Named(handledFolder.Path()) ? 1u : 0u);

    // As under nohup.
    const test::TempFolder ignoredFolder;
    const std::string path = ignoredFolder.Path("frame.png");
    const int ignored = RunInChild([&] {
        std::signal(SIGHUP, SIG_IGN);
        SaveUntil(path, SIGHUP);
    });
    EXPECT_EQ(ignored, 1000);
    EXPECT_EQ(test::ReadBytes(path), kPicture);
    EXPECT_EQ(CountFiles(ignoredFolder.Path()), 1u);
}

/// A host whose handler only asks to stop after the current frame, which goes on being saved.
[[noreturn]] void SaveThroughAHandledSignal(const std::string& path, int signal) {
    static volatile sig_atomic_t handled = 0;
    struct sigaction stopAfterThisFrame {};
    stopAfterThisFrame.sa_handler = [](int) { handled = 1; };
    sigaction(signal, &stopAfterThisFrame, nullptr);
    SaveUntil(path, signal);
    _exit(handled ? 0 : 3);
}

TEST_P(FileSaving, ASignalThatTheHostHandlesAndGoesOnLeavesItsSaveWhole) {
    test::RunEachDeathTestInAFreshProcess();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGXFSZ}) {
        const test::SharedFolder folder;
        const std::string path = folder.Path("frame.png");
        EXPECT_EXIT(SaveThroughAHandledSignal(path, signal), testing::ExitedWithCode(0), "")
            << strsignal(signal);
        // Read without throwing, since a fresh process runs these lines too on its way.
        EXPECT_EQ(test::ReadBytes(path), kPicture) << strsignal(signal);
        std::filesystem::remove(path);
    }
}

TEST_P(FileSaving, AFaultWhileSavingLeavesNothingBehindCaughtOrNot) {
    const test::TempFolder folder;
    const std::string path = folder.Path("frame.png");
    // More rounds than there are marks, so that a caught fault must give its mark back. The savers
    // lie outside the guard only so that the leak checker can still reach what the abandoned
    // frames held.
    constexpr int kRounds = 2 * TemporaryFileMark::kMarkCount;
    std::array<std::optional<FileSaver>, kRounds> savers;
    for (int round = 0; round < kRounds; ++round) {
        const std::optional<Crash> crash = RunGuarded([&] {
            savers[round].emplace(path).Write(kPicture);
            raise(SIGSEGV);
        });
        ASSERT_TRUE(crash);
        ASSERT_EQ(CountFiles(folder.Path()), 0u) << round;
    }
    EXPECT_EQ(RunInChild([&] { SaveUntil(path, SIGINT); }), SIGINT);
    EXPECT_EQ(CountFiles(folder.Path()), 0u);

    // A fault outside a guard, which nothing before ours handles (as a sanitizer's would, ending
    // the process its own way), ends the process once the crash filter has removed the file.
    const int uncaught = RunInChild([&] {
        std::signal(SIGSEGV, SIG_DFL);
        RunGuarded([] {});
        FileSaver saver(path);
        saver.Write(kPicture);
        raise(SIGSEGV);
    });
    EXPECT_EQ(uncaught, SIGSEGV);
    EXPECT_EQ(CountFiles(folder.Path()), 0u);
}

TEST_P(FileSaving, AFailedWriteRemovesThePartialFileAtOnce) {
    const test::TempFolder folder;
    const std::string path = folder.Write("frame.png", "old");
    const int status = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fullDisk{1 << 20, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &fullDisk);
        FileSaver saver(path);
        saver.Write(kPicture);
        // Before the saver goes, since the disk's space is wanted now.
        const bool clean =
            saver.Failed() && saver.Error() == EFBIG && CountFiles(folder.Path()) == 1;
        _exit(clean && !saver.Commit() ? 0 : 1);
    });
    EXPECT_EQ(status, 1000);
    EXPECT_EQ(test::ReadText(path), "old");
}

}  // namespace
}  // namespace voxtrel::platform
