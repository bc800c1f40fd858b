#include "platform/system/MappedFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <numeric>
#include <thread>

#include "platform/system/CrashGuard.h"
#include "support/TestFiles.h"

namespace voxtrel::platform {
namespace {

constexpr size_t kFileBytes = 1 << 20;

uint64_t Sum(std::span<const uint8_t> bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), uint64_t{0});
}

/// Another program shortens the file, as an editor that saves in place does.
void Shorten(const std::string& path, size_t bytes) {
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(bytes)), 0);
}

class MappedFileTest : public ::testing::Test {
protected:
    const test::TempFolder folder_;
    const std::string path_ = folder_.Write("model", std::string(kFileBytes, '\1'));
};

TEST_F(MappedFileTest, AViewOfAShortenedFileReadsZerosAndSaysSo) {
    const MappedFile file(path_, MappedFile::Mode::Read);
    ASSERT_EQ(Sum(file.Bytes()), kFileBytes);
    EXPECT_TRUE(file.IsIntact());

    Shorten(path_, 5000);
    EXPECT_EQ(Sum(file.Bytes()), 5000u);
    EXPECT_FALSE(file.IsIntact());

    const MappedFile again(path_, MappedFile::Mode::Read);
    EXPECT_EQ(Sum(again.Bytes()), 5000u);
    EXPECT_TRUE(again.IsIntact());
}

TEST_F(MappedFileTest, SurvivesOnAGuardedThreadAndInAWritableView) {
    MappedFile file(path_, MappedFile::Mode::ReadWrite);
    ASSERT_TRUE(file.IsOpen());
    Shorten(path_, 0);
    const std::optional<Crash> crash = RunGuarded([&] {
        std::thread([&] { file.Bytes()[kFileBytes - 1] = 7; }).join();
        EXPECT_EQ(Sum(file.Bytes()), 7u);
    });
    EXPECT_FALSE(crash) << crash->reason;
    EXPECT_FALSE(file.IsIntact());

    // A fault anywhere else is still a crash.
    const std::optional<Crash> elsewhere = RunGuarded([] { raise(SIGBUS); });
    EXPECT_TRUE(elsewhere);
}

}  // namespace
}  // namespace voxtrel::platform
