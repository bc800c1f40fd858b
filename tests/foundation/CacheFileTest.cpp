/*
 * Tests CacheFile's growth, page reuse, sharing and recovery from damage on real files, then the
 * reading of content packs. Each cache test starts with `cache` set to a path in a fresh temporary
 * folder. Further openers, threads and forked processes then work on that same path, and what one
 * writes the others must find whole or not at all. The expected sizes spell out the layout:
 * 0x3000C bytes plus 0x8000 for each page.
 */
#include "foundation/files/CacheFile.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <ranges>
#include <thread>

#include "foundation/files/ContentPack.h"
#include "support/PackWriter.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;

// The order of the members matters: the path needs the folder, and the cache is destroyed before
// the folder it lies in.
struct CacheFileTest : testing::Test {
    CacheFileTest() { cache.SetFile(path, CacheFile::Access::ReadWrite); }

    test::TempFolder folder;
    std::string path = folder.Path("cache");
    CacheFile cache;
};

TEST_F(CacheFileTest, GrowsByPagesReusesThemAndSurvivesReopening) {
    EXPECT_EQ(cache.GetFileSize(), 0x30010u);
    // One byte more than a page of 32768 holds, so the entry takes two pages.
    ASSERT_TRUE(cache.Write("a", Bytes(32769, 1)));
    EXPECT_EQ(cache.GetFileSize(), 0x3000Cu + 2 * 0x8000);
    // Shrinking "a" to one page frees the other, which the next entry takes, so the file keeps its
    // size.
    ASSERT_TRUE(cache.Write("a", Bytes(5, 2)));
    ASSERT_TRUE(cache.Write(std::string(40, 'b'), Bytes(7, 3)));
    EXPECT_EQ(cache.GetFileSize(), 0x3000Cu + 2 * 0x8000);

    // Reopening makes the lookups below depend on what reached the file, not on what the object
    // remembers.
    cache.Close();
    cache.SetFile(path, CacheFile::Access::ReadWrite);
    EXPECT_EQ(cache.Find("a").data, Bytes(5, 2));
    EXPECT_EQ(cache.Find(std::string(40, 'b')).data, Bytes(7, 3));

    cache.Clear();
    EXPECT_FALSE(cache.Find("a"));
    EXPECT_EQ(cache.GetFileSize(), 0x30010u);
}

// Find with a judge has three outcomes: no entry, without asking the judge; an empty entry, if the
// judge declines; and the copied data, if it accepts.
TEST_F(CacheFileTest, AnEntryIsJudgedWhereItLiesBeforeItIsCopied) {
    ASSERT_TRUE(cache.Write("a", Bytes{1, 2, 3}));
    int judged = 0;
    const auto judge = [&](bool wanted) {
        // `wanted` is captured by value because the outer lambda's parameter is gone by the time
        // the judge runs.
        return [&judged, wanted](ByteView data, double writtenMs) {
            ++judged;
            EXPECT_THAT(data, ElementsAre(1, 2, 3));
            EXPECT_GT(writtenMs, 0);
            return wanted;
        };
    };
    const std::optional<CacheFile::Entry> unwanted = cache.Find("a", judge(false));
    ASSERT_TRUE(unwanted);
    EXPECT_FALSE(*unwanted);
    EXPECT_EQ(cache.Find("a", judge(true))->data, (Bytes{1, 2, 3}));
    EXPECT_FALSE(cache.Find("b", judge(true)));
    // The missing "b" did not reach the judge.
    EXPECT_EQ(judged, 2);
}

TEST_F(CacheFileTest, ReplacesAForeignFileAndSharesItWithOtherOpeners) {
    folder.Write("cache", "not a container");
    ASSERT_TRUE(cache.Write("a", Bytes(1, 1)));

    // Another open of the file takes turns with this one, as another process would.
    CacheFile second;
    second.SetFile(path, CacheFile::Access::ReadWrite);
    EXPECT_EQ(second.Find("a").data, Bytes(1, 1));
    ASSERT_TRUE(second.Write("a", Bytes(1, 2)));
    // 100000 bytes need four pages, so the file grows through `second`, and `cache` must notice
    // before it can read the entry.
    ASSERT_TRUE(second.Write("grows", Bytes(100000, 3)));
    EXPECT_EQ(cache.Find("a").data, Bytes(1, 2));
    EXPECT_EQ(cache.Find("grows").data, Bytes(100000, 3));

    // One clears the cache, and the other finds it empty, and writes to the new file.
    cache.Clear();
    EXPECT_FALSE(second.Find("a"));
    ASSERT_TRUE(second.Write("b", Bytes(5, 4)));
    EXPECT_EQ(cache.Find("b").data, Bytes(5, 4));
    // One page: those in use before the clearing are gone, for both openers.
    EXPECT_EQ(cache.GetFileSize(), 0x3000Cu + 0x8000);
}

TEST_F(CacheFileTest, AWriterWaitsForAMomentForAnotherOne) {
    ASSERT_TRUE(cache.Write("a", Bytes(1, 1)));
    platform::MappedFile holder(path, platform::MappedFile::Mode::ReadWrite);
    ASSERT_TRUE(holder.Lock(platform::MappedFile::LockKind::Exclusive, {}));
    // Set before the lock goes, so a writer that saw it wrote only after the lock went.
    std::atomic<bool> released = false;
    // Declared after `holder` and `released`, so it is joined before either of them goes.
    const std::jthread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        released = true;
        holder.Unlock();
    });
    EXPECT_TRUE(cache.Write("b", Bytes(1, 2)));
    EXPECT_TRUE(released) << "The writer did not wait for the lock";
    EXPECT_EQ(cache.Find("a").data, Bytes(1, 1));
}

std::string NameOf(int writer, int entry) {
    return std::to_string(writer) + "-" + std::to_string(entry);
}

/// Processes that write one file at once, each its own entries and one that all of them replace,
/// while this one reads.
TEST_F(CacheFileTest, ProcessesWritingAtOnceLoseAndSpoilNothing) {
    constexpr int kWriters = 4;
    constexpr int kEntriesEach = 60;
    // Writer 1's entry 4 gives (7 + 4) % 3 = 2, so 3 * 0x7000 + 4 = 86020 bytes of value 1. The
    // uniform byte exposes a mix of writers, and the length tells one writer's entries apart.
    const auto contentOf = [](int writer, int entry) {
        // Of one to three pages, so that writers grow the file under one another.
        return Bytes(size_t(1 + (writer * 7 + entry) % 3) * 0x7000 + size_t(entry),
                     uint8_t(writer));
    };
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child > 0) {
            children.push_back(child);
            continue;
        }
        // The child opens the file for itself instead of using the inherited `cache`, so it takes
        // part as a separate opener.
        CacheFile own;
        own.SetFile(path, CacheFile::Access::ReadWrite);
        bool allStored = true;
        for (int entry = 0; entry < kEntriesEach; ++entry) {
            allStored &= own.Write(NameOf(writer, entry), contentOf(writer, entry));
            allStored &= own.Write("shared", contentOf(writer, entry));
            // At entry 9 this removes 4, at 19 it removes 14, and so on; the check at the end
            // expects just those to be missing.
            if (entry % 10 == 9) own.Remove(NameOf(writer, entry - 5));
        }
        // Leaves without running destructors, so the child neither deletes the parent's folder nor
        // goes on with the tests. It also means that `own` is not closed, so each Write must have
        // reached the file by itself.
        _exit(allStored ? 0 : 1);
    }
    for (int read = 0; read < 200; ++read) {
        const CacheFile::Entry shared = cache.Find("shared");
        // No writer may have stored it yet, which is no failure.
        if (!shared) continue;
        ASSERT_TRUE(
            std::ranges::all_of(shared.data, [&](uint8_t b) { return b == shared.data[0]; }));
    }
    for (const pid_t child : children) {
        int status = 0;
        // All writers must have ended before the final contents are checked.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    CacheFile after;
    after.SetFile(path, CacheFile::Access::ReadWrite);
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int entry = 0; entry < kEntriesEach; ++entry) {
            const CacheFile::Entry found = after.Find(NameOf(writer, entry));
            const bool removed = entry % 10 == 4;
            EXPECT_EQ(found.data, removed ? Bytes() : contentOf(writer, entry)) << writer << entry;
        }
    }
    const CacheFile::Entry shared = after.Find("shared");
    // Whichever writer came last, its final write was that of its last entry; which one it was
    // depends on timing.
    EXPECT_TRUE(std::ranges::any_of(std::views::iota(0, kWriters), [&](int writer) {
        return shared.data == contentOf(writer, kEntriesEach - 1);
    }));
}

// Each new entry of 50000 bytes takes two pages, so the file grows again and again while the other
// thread reads through the same object.
TEST_F(CacheFileTest, ReadersAreUndisturbedByGrowth) {
    const Bytes steady(50000, 9);
    cache.Write("steady", steady);
    const std::jthread writer([&] {
        for (int i = 0; i < 100; ++i) cache.Write(std::to_string(i), steady);
    });
    for (int i = 0; i < 500; ++i) ASSERT_EQ(cache.Find("steady").data, steady);
}

TEST_F(CacheFileTest, AFileCutUnderneathLosesTheEntriesPastTheCut) {
    ASSERT_TRUE(cache.Write("kept", Bytes(100, 1)));
    ASSERT_TRUE(cache.Write("cut", Bytes(100, 2)));
    // Another program cuts the file behind the first page, where "kept" lies.
    constexpr size_t kFirstPageEnd = 0x30008 + 0x8000;
    std::filesystem::resize_file(path, kFirstPageEnd);

    EXPECT_EQ(cache.Find("kept").data, Bytes(100, 1));
    EXPECT_FALSE(cache.Find("cut"));

    // The second page is used again, and the entry that claimed it before must not return.
    ASSERT_TRUE(cache.Write("new", Bytes(100, 4)));
    EXPECT_EQ(cache.GetFileSize(), 0x3000Cu + 2 * 0x8000);
    // Frees the page and reopens, so that a stale index entry in the file would show itself.
    cache.Remove("new");
    cache.Close();
    cache.SetFile(path, CacheFile::Access::ReadWrite);
    EXPECT_FALSE(cache.Find("new"));
    EXPECT_FALSE(cache.Find("cut"));

    // A read that meets the cut.
    ASSERT_TRUE(cache.Write("new", Bytes(10000, 4)));
    // The 10000 bytes start at 0x38008 and run beyond the 4 KiB memory page in which the file now
    // ends. In a mapped file, touching those raises SIGBUS, which a 100-byte entry there would
    // not.
    std::filesystem::resize_file(path, kFirstPageEnd);
    EXPECT_FALSE(cache.Find("new"));
    EXPECT_EQ(cache.Find("kept").data, Bytes(100, 1));
    EXPECT_TRUE(cache.Write("new", Bytes(10000, 5)));
    EXPECT_EQ(cache.Find("new").data, Bytes(10000, 5));
}

TEST(ContentPack, ListsFoldersAndReadsMembers) {
    const test::TempFolder folder;
    const std::string path = folder.Path("Cars.vxpack");
    test::WritePack(path, "cars", {{"A/B/deep.vx3", {1}}, {"A/top.vx3", {2}}, {"C/c.png", {3}}});

    ContentPack pack(path);
    EXPECT_EQ(pack.Id(), "cars");
    // A folder is listed once however many members it has, and only one level deep. The prefix
    // ends in a slash, or is empty for the top.
    EXPECT_THAT(pack.ReadFolders(""), ElementsAre("A", "C"));
    EXPECT_THAT(pack.ReadFolders("A/"), ElementsAre("B"));
    EXPECT_THAT(pack.ReadIndex("A/"), ElementsAre("top.vx3"));
    EXPECT_EQ(ReadFileOrPackMember(path + ">A/top.vx3"), Bytes{2});
    EXPECT_FALSE(ReadFileOrPackMember(path + ">A/none.vx3"));
}

TEST(ContentPack, DamagedPacksGiveTheMemberOrNothing) {
    const test::TempFolder folder;
    const Bytes member(300, 7);
    test::WritePack(folder.Path("whole.vxpack"), "id", {{"m", member}});
    const Bytes whole = test::ReadBytes(folder.Path("whole.vxpack"));

    // Coarse steps of 0x3000 land exactly on 0x30000; from there on, steps of 101 bytes cut the
    // rest finely.
    for (size_t size = 0; size < whole.size(); size += size < 0x30000 ? 0x3000 : 101) {
        // The pack is a temporary that is gone on the next line, so the entry must own its bytes.
        const auto entry = ContentPack(folder.Write("cut", std::span(whole).first(size))).Find("m");
        EXPECT_TRUE(!entry || entry.data == member) << size;
    }
    // The high bytes of the slot, page and size fields of the first index entry.
    for (const size_t offset : {9, 11, 13, 15, 19, 23}) {
        // Starts from a whole copy each time, so one field at a time is damaged.
        Bytes damaged = whole;
        damaged[offset] = 0xFF;
        const auto entry = ContentPack(folder.Write("damaged", damaged)).Find("m");
        EXPECT_TRUE(!entry || entry.data == member) << offset;
    }
}

}  // namespace
}  // namespace voxtrel
