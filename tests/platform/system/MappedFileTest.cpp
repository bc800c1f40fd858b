#include "platform/system/MappedFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
#include <chrono>
#include <fstream>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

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
    // The second cut lies in the last page, where reads find zeros without a fault.
    for (const size_t cut : {size_t{5000}, kFileBytes - 10}) {
        folder_.Write("model", std::string(kFileBytes, '\1'));
        const MappedFile file(path_, MappedFile::Mode::Read);
        ASSERT_EQ(Sum(file.Bytes()), kFileBytes);
        EXPECT_TRUE(file.IsIntact());

        Shorten(path_, cut);
        EXPECT_EQ(Sum(file.Bytes()), cut);
        EXPECT_FALSE(file.IsIntact()) << cut;

        const MappedFile again(path_, MappedFile::Mode::Read);
        EXPECT_EQ(Sum(again.Bytes()), cut);
        EXPECT_TRUE(again.IsIntact());
    }
}

// A reader judges the bytes of a file. One that cannot be opened has none, and the caller asks the
// system why, in place of hearing from the reader that empty bytes are no picture.
TEST_F(MappedFileTest, AFileThatCannotBeOpenedIsNotRead) {
    const auto count = [](std::span<const uint8_t> bytes) {
        return std::optional<size_t>(bytes.size());
    };
    EXPECT_EQ(ReadMappedFile(path_, count), kFileBytes);
    EXPECT_EQ(ReadMappedFile(folder_.Write("empty", ""), count), 0u);
    EXPECT_EQ(ReadMappedFile(folder_.Path("missing"), count), std::nullopt);
    EXPECT_EQ(ReadMappedFile(folder_.Path(""), count), std::nullopt);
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

TEST_F(MappedFileTest, ThereIsNoLimitToTheViewsGuarded) {
    // Views that never fault fill the first few thousand records.
    constexpr size_t kOtherViews = 5000;
    std::vector<uint8_t> others(kOtherViews);
    std::vector<ViewGuard> guards;
    for (uint8_t& byte : others) guards.emplace_back(&byte, 1, false);

    const MappedFile file(path_, MappedFile::Mode::Read);
    ASSERT_TRUE(file.IsOpen());
    Shorten(path_, 0);
    EXPECT_EQ(Sum(file.Bytes()), 0u);
    EXPECT_FALSE(file.IsIntact());
}

TEST_F(MappedFileTest, ThreadsThatMeetTheCutInOnePageKeepTheirWrites) {
    // Each round cuts the file under a fresh view, and eight threads then write a byte each into
    // its first page at once.
    constexpr int kWriters = 8;
    constexpr int kRounds = 3000;
    const size_t pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    MappedFile file(path_, MappedFile::Mode::ReadWrite);
    std::barrier start(kWriters + 1);
    std::barrier written(kWriters + 1);
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&, writer] {
            for (int round = 0; round < kRounds; ++round) {
                start.arrive_and_wait();
                file.Bytes()[writer] = static_cast<uint8_t>(writer + 1);
                written.arrive_and_wait();
            }
        });
    }

    int roundsLost = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bool mapped = file.Resize(pageBytes);
        Shorten(path_, 0);
        start.arrive_and_wait();
        written.arrive_and_wait();
        bool kept = mapped && !file.IsIntact();
        for (int writer = 0; writer < kWriters; ++writer)
            kept &= file.Bytes()[writer] == writer + 1;
        roundsLost += !kept;
    }
    EXPECT_EQ(roundsLost, 0) << "of " << kRounds;
}

TEST_F(MappedFileTest, ReadersShareTheLockAndAWriterWaitsNoLongerThanItsPatience) {
    using Kind = MappedFile::LockKind;
    constexpr std::chrono::milliseconds kPatience(100);
    // Each open is another holder, as another process would be.
    MappedFile first(path_, MappedFile::Mode::ReadWrite),
        second(path_, MappedFile::Mode::ReadWrite);
    ASSERT_TRUE(first.Lock(Kind::Shared, kPatience));
    EXPECT_TRUE(second.Lock(Kind::Shared, kPatience));
    second.Unlock();

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.Lock(Kind::Exclusive, kPatience));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, kPatience);
    EXPECT_LT(waited, kPatience * 20);

    first.Close();
    EXPECT_TRUE(second.Lock(Kind::Exclusive, kPatience));
    MappedFile third(path_, MappedFile::Mode::Read);
    EXPECT_FALSE(third.Lock(Kind::Shared, std::chrono::milliseconds(0)));
}

TEST_F(MappedFileTest, FollowsALengthThatAnotherOpenChangedAndKnowsAReplacedFile) {
    MappedFile reader(path_, MappedFile::Mode::ReadWrite),
        writer(path_, MappedFile::Mode::ReadWrite);
    ASSERT_TRUE(writer.Resize(2 * kFileBytes));
    EXPECT_EQ(reader.Bytes().size(), kFileBytes);
    ASSERT_TRUE(reader.FollowLength());
    EXPECT_EQ(reader.Bytes().size(), 2 * kFileBytes);
    EXPECT_TRUE(reader.IsAt(path_));

    ASSERT_EQ(unlink(path_.c_str()), 0);
    EXPECT_FALSE(reader.IsAt(path_));
    folder_.Write("model", "another");
    EXPECT_FALSE(reader.IsAt(path_));
}

/// The pages of the process's memory, as the kernel counts them now.
size_t CountResidentPages() {
    std::ifstream statm("/proc/self/statm");
    size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident;
}

TEST_F(MappedFileTest, PagesLetGoAreReadAgainWhenTouched) {
    constexpr size_t kLargeBytes = size_t{64} << 20;
    const size_t pages = kLargeBytes / static_cast<size_t>(sysconf(_SC_PAGESIZE));
    folder_.Write("model", std::string(kLargeBytes, '\1'));
    MappedFile file(path_, MappedFile::Mode::Read);
    ASSERT_EQ(Sum(file.Bytes()), kLargeBytes);
    const size_t resident = CountResidentPages();

    // Half of the view goes, and comes back as it was once it is read again.
    file.ForgetBefore(kLargeBytes / 2);
    EXPECT_LT(CountResidentPages(), resident - pages / 2 + pages / 16);
    EXPECT_EQ(Sum(file.Bytes()), kLargeBytes);
    EXPECT_TRUE(file.IsIntact());

    // A cut is still seen in what was let go.
    file.ForgetBefore(kLargeBytes);
    Shorten(path_, 5000);
    EXPECT_EQ(Sum(file.Bytes()), 5000u);
    EXPECT_FALSE(file.IsIntact());

    // Written pages are never let go.
    MappedFile written(path_, MappedFile::Mode::ReadWrite);
    ASSERT_TRUE(written.Resize(kFileBytes));
    written.Bytes()[0] = 7;
    written.ForgetBefore(kFileBytes);
    EXPECT_EQ(written.Bytes()[0], 7);
}

}  // namespace
}  // namespace voxtrel::platform
