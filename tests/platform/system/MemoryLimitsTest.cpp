#include "platform/system/MemoryLimits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>

#include "platform/system/Environment.h"
#include "platform/system/Process.h"

namespace voxtrel::platform {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kFallback = 123 * kMiB;

TEST(MemoryLimits, TakesOnlyAWholeCountOfMegabytesAboveZero) {
    const struct {
        const char* text;
        std::optional<uint64_t> bytes;
    } cases[] = {
        {"10", 10 * kMiB},
        {"17592186044416", UINT64_MAX},  // 2^44 mebibytes are 2^64 bytes.
        {"99999999999999999999999", UINT64_MAX},
        {"-5", std::nullopt},
        {"abc", std::nullopt},
        {"0", std::nullopt},
        {"1.5", std::nullopt},
        {" 10", std::nullopt},
        {"10 ", std::nullopt},
        {"+10", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(ParseMegabytes(text), bytes) << text;
}

TEST(MemoryLimits, TellsABadValueOnceAndNamesTheVariable) {
    constexpr const char* kVariable = "VOXTREL_TEST_MEMORY_MB";
    const std::optional<std::string> log = GetEnvironmentValue("VOXTREL_LOG");
    // A library's copy of the layer keeps to the debugger output.
    for (const char* debugOutput : {"0", "1"}) {
        setenv("VOXTREL_LOG", debugOutput, /*overwrite=*/1);
        setenv(kVariable, (std::string("bad") + debugOutput).c_str(), /*overwrite=*/1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ReadMemoryBudget(kVariable, kFallback), kFallback);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told.empty(), std::string_view(debugOutput) == "0") << told;
    }
    if (log) {
        setenv("VOXTREL_LOG", log->c_str(), /*overwrite=*/1);
    } else {
        unsetenv("VOXTREL_LOG");
    }

    // The program tells its user.
    TellBadBudgetValuesOnStderr();
    for (const char* value : {"1.5", " 10", "huge"}) {
        setenv(kVariable, value, /*overwrite=*/1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ReadMemoryBudget(kVariable, kFallback), kFallback);
        EXPECT_EQ(ReadMemoryBudget(kVariable, kFallback), kFallback);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told, "voxtrel: warning: " + std::string(kVariable) + " is \"" + value +
                            "\", which is no whole number of megabytes above 0; 123 MB holds "
                            "instead.\n");
    }
    setenv(kVariable, "99999999999999999999999", /*overwrite=*/1);
    EXPECT_EQ(ReadMemoryBudget(kVariable, kFallback), UINT64_MAX);
    unsetenv(kVariable);
    EXPECT_EQ(ReadMemoryBudget(kVariable, kFallback), kFallback);
}

TEST(MemoryLimits, WritesSmallFiguresInMegabytes) {
    const struct {
        double bytes;
        const char* text;
    } cases[] = {
        {10.0 * kMiB, "10 MB"}, {1536, "2 KB"},  {0, "0 KB"},
        {6.3e9, "6.3 GB"},      {1e9, "1.0 GB"}, {999e6, "953 MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatMemorySize(bytes), text) << bytes;
}

TEST(MemoryLimits, HoldsToTheAddressSpaceAndDataLimits) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "Sanitizers reserve more address space than any limit that would bite";
#endif
    const uint64_t physical = GetPhysicalMemoryBytes();
    const uint64_t unlimited = GetMemoryLimitBytes();
    EXPECT_LE(unlimited, physical);

    // Each lowered for this process alone, and raised again: the soft limit may go back up to the
    // hard one. Within either, what is left is below it; only the address space sets the limit
    // that budgets take their share of, as the data limit does not count the drivers' reservations.
    const struct {
        int resource;
        bool setsTheLimit;
    } cases[] = {{RLIMIT_AS, true}, {RLIMIT_DATA, false}};
    for (const auto& [resource, setsTheLimit] : cases) {
        rlimit old{};
        ASSERT_EQ(getrlimit(resource, &old), 0);
        // Below every limit that holds already, an address-space limit that the tests run under
        // among them, so that a data limit counted in the memory limit would show.
        rlimit lowered = old;
        lowered.rlim_cur = std::min<rlim_t>(old.rlim_max, unlimited / 2);
        ASSERT_EQ(setrlimit(resource, &lowered), 0);
        const uint64_t limited = GetMemoryLimitBytes();
        const uint64_t available = GetAvailableMemoryBytes();
        ASSERT_EQ(setrlimit(resource, &old), 0);
        EXPECT_EQ(limited, setsTheLimit ? lowered.rlim_cur : unlimited) << resource;
        EXPECT_LT(available, lowered.rlim_cur) << resource;
    }
}

}  // namespace
}  // namespace voxtrel::platform
