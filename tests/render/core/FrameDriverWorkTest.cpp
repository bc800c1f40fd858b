/*
 * Checks how the driver's memory for a frame is weighed before it is drawn. A frame opens with
 * BeginFrame, hands its targets and work to Weigh, and closes with EndFrame, or at once when Weigh
 * returns a shortfall. Between those calls GetPendingBytes is compared with GetFrameDriverBytes,
 * with and without compiles. The shortfall is a real one: DataLimit lowers the process's own data
 * limit around a single Weigh.
 */
#include "render/core/FrameDriverWork.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>

#include "platform/system/Process.h"

namespace voxtrel {
namespace {

// Leaves `compiles` unset, since that depends on the frames drawn before; BytesOf fills it in on a
// copy.
constexpr FrameWork kWork{.properties = true, .triangles = 10'000};

uint64_t BytesOf(FrameWork work, bool compiles) {
    work.compiles = compiles;
    return GetFrameDriverBytes(work);
}

/// Draws one frame of `targets`, and says whether it fitted.
bool DrawFrame(FrameDriverWork& frames, const TargetConfig& targets) {
    frames.BeginFrame();
    const bool fitted = !frames.Weigh(targets, kWork);
    frames.EndFrame();
    return fitted;
}

TEST(FrameDriverWork, WeighsTheCompilesOnlyOfAKindOfFrameNotDrawnBefore) {
    FrameDriverWork frames;
    const TargetConfig small{.width = 160, .height = 90, .samples = 4};
    const TargetConfig large{.width = 1920, .height = 1080, .samples = 4};
    const TargetConfig mirrored{.width = 160, .height = 90, .samples = 4, .reflections = true};

    EXPECT_EQ(frames.GetPendingBytes(small), 0u) << "outside a frame";
    frames.BeginFrame();
    EXPECT_TRUE(frames.IsAwaitingWork());
    // A first frame may draw every pass, as far as a ray tracer that starts before it knows.
    EXPECT_EQ(frames.GetPendingBytes(small),
              GetFrameDriverBytes({.compiles = true, .properties = true, .reflections = true}));
    EXPECT_FALSE(frames.Weigh(small, kWork));
    EXPECT_FALSE(frames.IsAwaitingWork());
    EXPECT_EQ(frames.GetPendingBytes(small), BytesOf(kWork, true));
    frames.EndFrame();

    // Another size compiles nothing; other targets compile again.
    frames.BeginFrame();
    EXPECT_EQ(frames.GetPendingBytes(large), BytesOf(kWork, false));
    // Although these targets have reflections, the expected bytes are those of kWork, which has
    // none: before Weigh, the passes come from the last weighed frame and the targets decide only
    // whether to compile.
    EXPECT_EQ(frames.GetPendingBytes(mirrored), BytesOf(kWork, true));
    frames.EndFrame();
    EXPECT_LT(BytesOf(kWork, false), BytesOf(kWork, true));
}

/// Lowers the data limit so that it leaves the process `left` bytes, for the object's life.
class DataLimit {
public:
    explicit DataLimit(uint64_t left) {
        EXPECT_EQ(getrlimit(RLIMIT_DATA, &before_), 0);
        // A finite limit tells what the process holds.
        constexpr rlim_t kFar = rlim_t{1} << 40;
        rlimit limit = before_;
        // Only the soft limit moves, so the destructor can raise it again without privileges.
        limit.rlim_cur = std::min(before_.rlim_max, kFar);
        EXPECT_EQ(setrlimit(RLIMIT_DATA, &limit), 0);
        // If the limit is 1000 and 700 are left, the process holds 300; to leave it 50, the limit
        // becomes 350.
        const uint64_t held = limit.rlim_cur - platform::GetDataSegmentLeftBytes();
        limit.rlim_cur = held + left;
        EXPECT_EQ(setrlimit(RLIMIT_DATA, &limit), 0);
    }
    ~DataLimit() { setrlimit(RLIMIT_DATA, &before_); }
    DataLimit(const DataLimit&) = delete;
    DataLimit& operator=(const DataLimit&) = delete;

private:
    rlimit before_{};
};

TEST(FrameDriverWork, AFrameThatDoesNotFitEndsAndStaysOneToCompile) {
    FrameDriverWork frames;
    const TargetConfig targets{.samples = 4};
    const uint64_t needed = BytesOf(kWork, true);

    frames.BeginFrame();
    std::optional<Shortfall> shortfall;
    {
        // The block restores the limit before the assertions, which may allocate memory
        // themselves.
        const DataLimit limit(needed / 2);
        shortfall = frames.Weigh(targets, kWork);
    }
    ASSERT_TRUE(shortfall);
    EXPECT_EQ(shortfall->limit, Shortfall::Limit::DataSegment);
    EXPECT_EQ(shortfall->needed, needed);
    // Not compared with needed / 2 exactly, as the process may allocate between the lowering and
    // the weighing.
    EXPECT_LT(shortfall->left, needed);
    EXPECT_FALSE(frames.IsAwaitingWork()) << "the frame ends";
    EXPECT_EQ(frames.GetPendingBytes(targets), 0u);

    frames.BeginFrame();
    EXPECT_EQ(frames.GetPendingBytes(targets), needed) << "its programs are still to compile";
    frames.EndFrame();
    EXPECT_TRUE(DrawFrame(frames, targets)) << "once the limit leaves room";
    frames.BeginFrame();
    EXPECT_EQ(frames.GetPendingBytes(targets), BytesOf(kWork, false));
}

}  // namespace
}  // namespace voxtrel
