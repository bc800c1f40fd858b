// Work that may end its process runs in a child: however the child ends, the parent learns how,
// in time, and stays as it was.

#include "platform/system/ForkedCall.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/system/ChildProcess.h"
#include "support/TestFiles.h"

namespace voxtrel::platform {
namespace {

using namespace std::chrono_literals;
using Kind = ForkedEnding::Kind;

constexpr auto kDeadline = 60s;

struct EndingCase {
    const char* name;
    void (*work)();
    Kind kind;
    int code;
    const char* lastLine;
};

const EndingCase kEndings[] = {
    {"returns", [] { std::puts("built\n"); }, Kind::Returned, 0, "built"},
    {"throws", [] { throw std::runtime_error("no"); }, Kind::Threw, 0, ""},
    // As a driver does on an error: its line on stderr, then exit().
    {"exits",
     [] {
         std::fputs("noise\nLLVM ERROR: IO failure on output stream: File too large\n", stderr);
         std::exit(1);
     },
     Kind::Exited, 1, "LLVM ERROR: IO failure on output stream: File too large"},
    {"exits at once", [] { _exit(0); }, Kind::Exited, 0, ""},
    {"aborts", [] { std::abort(); }, Kind::Signalled, SIGABRT, ""},
    {"faults", [] { raise(SIGSEGV); }, Kind::Signalled, SIGSEGV, ""},
    {"says much",
     [] {
         for (int i = 0; i < 10'000; ++i) std::printf("line %d\n", i);
         std::fflush(stdout);
     },
     Kind::Returned, 0, "line 9999"},
};

bool SameActions(const struct sigaction (&a)[NSIG], const struct sigaction (&b)[NSIG]) {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (a[signal].sa_handler != b[signal].sa_handler ||
            a[signal].sa_flags != b[signal].sa_flags)
            return false;
    }
    return true;
}

TEST(ForkedCall, TellsHowTheChildEnded) {
    test::LeaveNoCore();
    // A fault handler that resumes the parent's work, as a crash guard does, must not run in
    // the child.
    struct sigaction resume {};
    resume.sa_handler = [](int) { _exit(77); };
    struct sigaction before[NSIG] = {};
    sigaction(SIGSEGV, &resume, nullptr);
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, nullptr, &before[signal]);

    for (const EndingCase& expected : kEndings) {
        const ForkedEnding ending = RunForked(expected.work, kDeadline);
        EXPECT_EQ(ending.kind, expected.kind) << expected.name << " " << ending.code;
        EXPECT_EQ(ending.code, expected.code) << expected.name;
        EXPECT_EQ(ending.lastLine, expected.lastLine) << expected.name;
    }
    struct sigaction after[NSIG] = {};
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, nullptr, &after[signal]);
    EXPECT_TRUE(SameActions(before, after));
    signal(SIGSEGV, SIG_DFL);
}

/// Set only in the child, so that the parent's handler does nothing when the tests end.
std::string exitMarker;

TEST(ForkedCall, RunsNoneOfTheParentsExitHandlers) {
    const test::TempFolder folder;
    std::atexit([] {
        if (!exitMarker.empty()) std::fclose(std::fopen(exitMarker.c_str(), "w"));
    });
    const std::string marker = folder.Path("ran");
    const ForkedEnding ending = RunForked(
        [&] {
            exitMarker = marker;
            std::exit(3);
        },
        kDeadline);
    EXPECT_EQ(ending.kind, Kind::Exited);
    EXPECT_EQ(ending.code, 3);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ForkedCall, KillsAChildPastTheDeadline) {
    // Also one that closed its output, which the parent no longer hears from.
    for (const bool closesOutput : {false, true}) {
        const auto start = std::chrono::steady_clock::now();
        const ForkedEnding ending = RunForked(
            [&] {
                if (closesOutput) close(STDOUT_FILENO), close(STDERR_FILENO);
                pause();
            },
            200ms);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(ending.kind, Kind::TimedOut) << closesOutput;
        EXPECT_GE(waited, 200ms);
        EXPECT_LT(waited, 20s) << "busy machines take long, but not this long";
    }
}

}  // namespace
}  // namespace voxtrel::platform
