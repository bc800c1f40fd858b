#include "render/core/DriverNeeds.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system/Process.h"

namespace voxtrel {
namespace {

TEST(DriverNeeds, FindsTheFirstLimitThatCannotHoldTheDriver) {
    constexpr DriverNeeds kNeeds{.addressSpace = 100, .dataBytes = 50, .tasks = 10};
    using Limit = Shortfall::Limit;
    const struct {
        ProcessRoom room;
        std::optional<Limit> limit;
        uint64_t left;
    } cases[] = {
        {{100, 50, 10}, std::nullopt, 0},
        {{UINT64_MAX, UINT64_MAX, UINT64_MAX}, std::nullopt, 0},
        {{99, 50, 10}, Limit::AddressSpace, 99},
        {{100, 49, 10}, Limit::DataSegment, 49},
        {{100, 50, 9}, Limit::Tasks, 9},
        {{100, 50, 0}, Limit::Tasks, 0},
        {{0, 0, 0}, Limit::AddressSpace, 0},
    };
    for (const auto& [room, limit, left] : cases) {
        const std::optional<Shortfall> shortfall = FindShortfall(kNeeds, room);
        ASSERT_EQ(shortfall.has_value(), limit.has_value()) << room.tasks;
        if (!shortfall) continue;
        EXPECT_EQ(shortfall->limit, *limit);
        EXPECT_EQ(shortfall->left, left);
    }
}

TEST(DriverNeeds, CountsTheRasterizersThatTheGLDriverStarts) {
    const uint64_t processors = std::min(platform::GetProcessorCount(), 32);
    // As the driver reads its variable.
    const struct {
        const char* value;
        uint64_t tasks;
    } cases[] = {
        {nullptr, processors},
        {"4", 4},
        {"0", 0},
        {"100", 32},
        {"-3", 0},
        {"  6", 6},
        {"8x", 8},
        {"abc", processors},
        {"0x10", 16},
    };
    for (const auto& [value, tasks] : cases) {
        if (value) {
            setenv("LP_NUM_THREADS", value, /*overwrite=*/1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        EXPECT_EQ(GetGLDriverNeeds().tasks, tasks) << (value ? value : "unset");
    }
    unsetenv("LP_NUM_THREADS");

    // Each rasterizer takes its stack of the data segment.
    setenv("LP_NUM_THREADS", "4", /*overwrite=*/1);
    const uint64_t four = GetGLDriverNeeds().dataBytes;
    setenv("LP_NUM_THREADS", "8", /*overwrite=*/1);
    EXPECT_GE(GetGLDriverNeeds().dataBytes - four, 4 * platform::GetThreadStackBytes());
    unsetenv("LP_NUM_THREADS");
}

TEST(DriverNeeds, WeighsWhatAFrameHasTheDriverDo) {
    // Each pass beside the image compiles programs of its own.
    const FrameWork plain{.compiles = true};
    const uint64_t first = GetFrameDriverBytes(plain);
    EXPECT_GT(first, 0u);
    EXPECT_GT(GetFrameDriverBytes({.compiles = true, .properties = true}), first);
    EXPECT_GT(GetFrameDriverBytes({.compiles = true, .reflections = true}), first);

    // A frame drawn as one before compiles nothing: only its triangles are weighed, as many as
    // the first frame's.
    constexpr uint64_t kTriangles = 100'000;
    const FrameWork everyPass{.compiles = true, .properties = true, .reflections = true};
    FrameWork again = everyPass;
    again.compiles = false;
    EXPECT_EQ(GetFrameDriverBytes(again), 0u);
    again.triangles = kTriangles;
    const uint64_t bins = GetFrameDriverBytes(again);
    EXPECT_GT(bins, 0u);
    FrameWork firstWithTriangles = everyPass;
    firstWithTriangles.triangles = kTriangles;
    EXPECT_EQ(GetFrameDriverBytes(firstWithTriangles), GetFrameDriverBytes(everyPass) + bins);

    // The driver bins into two scenes of its own size, however many copies a scene has.
    again.triangles = 1'000'000'000;
    const uint64_t most = GetFrameDriverBytes(again);
    EXPECT_GT(most, bins);
    again.triangles = UINT64_MAX;
    EXPECT_EQ(GetFrameDriverBytes(again), most);
}

}  // namespace
}  // namespace voxtrel
