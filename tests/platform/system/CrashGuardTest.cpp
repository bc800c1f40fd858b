// A call through a freed or broken pointer goes where no code is, and the unwinder that tells where
// it came from faults there again: that must neither end a guard's process nor silence the report
// of a fault that ends it.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <optional>

#include "platform/system/ChildProcess.h"
#include "platform/system/CrashGuard.h"

namespace voxtrel::platform {
namespace {

/// Where nothing is mapped, as in the first page, or where nothing may be read.
const struct {
    const char* name;
    void* (*address)();
} kNoCode[] = {
    {"an address where nothing is mapped", [] { return reinterpret_cast<void*>(0x10); }},
    {"a page that may not be read",
     [] { return mmap(nullptr, 1, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); }},
};

void JumpTo(void* address) {
    void (*volatile code)() = reinterpret_cast<void (*)()>(address);
    code();
}

TEST(CrashGuard, SurvivesAJumpToWhereNoCodeIs) {
    for (const auto& [name, address] : kNoCode) {
        const int ending = test::RunInChild([address] {
            const std::optional<Crash> crash = RunGuarded([address] { JumpTo(address()); });
            _exit(crash && crash->reason == strsignal(SIGSEGV) && !crash->backtrace.empty() ? 0
                                                                                            : 3);
        });
        EXPECT_EQ(ending, 1000) << name;
    }
}

TEST(CrashGuard, AJumpToWhereNoCodeIsOutsideAGuardEndsTheProcessSayingWhereItCameFrom) {
    test::RunEachDeathTestInAFreshProcess();
    for (const auto& [name, address] : kNoCode) {
        EXPECT_EXIT(
            {
                test::LeaveNoCore();
                // As the system ends it, whatever handler a sanitizer installed.
                std::signal(SIGSEGV, SIG_DFL);
                RunGuarded([] {});
                JumpTo(address());
            },
            testing::KilledBySignal(SIGSEGV),
            "SIGSEGV ends process [0-9]+: at address 0x[0-9a-f]+ \\(code [12]\\), on thread "
            "[0-9]+ \"[^\"]*\"\\. Its stack:\n.*\\[0x[0-9a-f]+\\]")
            << name;
    }
}

}  // namespace
}  // namespace voxtrel::platform
