/*
 * Tests the parts that divide and schedule the work, which are the tile grid, the thread count and
 * the thread pool, and also the log. None of it renders a picture. The pool tests count how often
 * an item ran and compare that with the expected number, so both a lost and a repeated item show
 * up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include "dof/blur/TileSet2D.h"
#include "dof/host/DofLog.h"
#include "dof/host/ThreadPool.h"
#include "dof/host/VuzavovadiHost.h"
#include "support/TestFiles.h"

namespace voxtrel::dof {
namespace {

TEST(TileSet2D, PicksAndRefinesTheGrid) {
    TileSet2D tiles;
    tiles.Init(1000, 500, {-10, 10, -10, 10}, 8);
    // Eight tiles in 2 rows of 4 are 250 by 250 pixels each.
    EXPECT_EQ(std::pair(tiles.rows, tiles.cols), std::pair(2, 4));

    tiles.Init(6, 1, {-1, 1, -1, 1}, 4);
    EXPECT_EQ(tiles.Count(), 1);

    // No margin is wider than the picture, and a side that the blur spans is not cut.
    tiles.Init(300, 64, {-100, 100, -250, 250}, 8);
    EXPECT_EQ(std::pair(tiles.rows, tiles.cols), std::pair(1, 8));
    EXPECT_EQ(tiles.overflow, (Rectangle{-100, 100, -64, 64}));
    // The margins shrink from 4000 to the 64 pixels of the picture, so the padded tile is 64 + 64
    // + 64 wide.
    tiles.Init(64, 64, {-4000, 4000, -4000, 4000}, 8);
    EXPECT_EQ(tiles.Count(), 1);
    EXPECT_EQ(tiles.Pad(tiles.LargestTile()).width, 3 * 64);

    tiles = {.rows = 2, .cols = 2, .width = 16, .height = 8};
    ASSERT_TRUE(tiles.Increase());
    // Now there are three columns. 16 pixels do not divide evenly by 3, so the cuts fall at 5 and
    // 10 and the last column is the widest, with 6.
    EXPECT_EQ(tiles.LargestTile(), (Rectangle{10, 16, 0, 4}));
    EXPECT_TRUE(tiles.Increase());
    EXPECT_FALSE(tiles.Increase());
}

TEST(VuzavovadiHost, CountsAtMostSixtyFourThreads) {
    VuzavovadiHost host;
    // The result is the smallest of the processors, the limit and 64; a limit of -1 does not
    // restrict it.
    const std::tuple<int, int, int> kCases[] = {
        {3, 999999, 3}, {8, 2, 2}, {128, 999999, 64}, {128, -1, 64}};
    for (const auto& [processors, limit, threads] : kCases) {
        host.maxThreads = processors;
        EXPECT_EQ(host.CpuCount(limit), threads) << processors << " " << limit;
    }
    host.maxThreads = 0;
    EXPECT_GE(host.CpuCount(), 1);
}

TEST(ThreadPool, RunsEveryItemOnceEvenWhenNested) {
    ThreadPool pool;
    pool.Init(4);
    for (const int count : {0, 2, 100, 1, 3}) {
        std::vector<int> runs(count);
        const DofStatus status = pool.Run(count, [&](int item, int, int) {
            return pool.Run(2, [&](int, int, int) {
                // Both inner items increment the same plain int, so the count relies on a nested
                // batch running its items one after the other.
                ++runs[item];
                return DofStatus::Ok;
            });
        });
        EXPECT_EQ(status, DofStatus::Ok);
        EXPECT_EQ(runs, std::vector(count, 2));
    }
    // An exception thrown by an item must come back as a status and not escape from Run.
    EXPECT_EQ(pool.Run(9, [](int, int, int) -> DofStatus { throw std::runtime_error("lost"); }),
              DofStatus::Error);
}

// Renders on several threads may share a pool and give it other sizes. Under ThreadSanitizer this
// is the test of the pool's hand-over of batches.
TEST(ThreadPool, ServesCallersOnSeveralThreadsWhileItsSizeChanges) {
    constexpr int kCallers = 3;
    constexpr int kRuns = 40;
    ThreadPool pool;
    std::atomic<int> wrongCounts = 0;
    {
        // The jthreads join at the end of this block, so wrongCounts is final when it is read and
        // the pool outlives its callers.
        std::vector<std::jthread> callers;
        for (int caller = 0; caller < kCallers; ++caller) {
            callers.emplace_back([&, caller] {
                for (int run = 0; run < kRuns; ++run) {
                    const int threads = 1 + (caller + run) % 4;
                    pool.Init(threads);
                    const int count = 1 + run % 9;
                    std::vector<int> runs(count);
                    const DofStatus status = pool.Run(count, [&](int item, int items, int) {
                        ++runs[item];
                        // The batch size passed in must be this caller's own; an item run with the
                        // size of another caller's batch turns the status into Error.
                        return items == count ? DofStatus::Ok : DofStatus::Error;
                    });
                    if (status != DofStatus::Ok || runs != std::vector(count, 1)) ++wrongCounts;
                }
            });
        }
    }
    EXPECT_EQ(wrongCounts, 0);
}

TEST(DofLog, WritesOnlyOnceItsFileExists) {
    const test::TempFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    DofLog log;
    log.Write("unseen");

    const std::string path = home.Write("vuzavovadi/depth_of_field_generic.log", "");
    // The same log object, made before the file existed, must notice it now. Enter then indents
    // what follows by four spaces.
    log.Write("render()");
    log.Enter();
    log.Write("init_all()");
    EXPECT_EQ(test::ReadText(path), "render()\n    init_all()\n");
}

}  // namespace
}  // namespace voxtrel::dof
