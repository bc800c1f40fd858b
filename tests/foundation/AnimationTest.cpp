/*
 * Checks keyframe layers, time wrapping and rig poses against values worked out by hand. The tests
 * share no state, and the keys come from one helper that animates x alone.
 */
#include <gmock/gmock.h>

#include "foundation/animation/Keyframes.h"
#include "foundation/animation/Rig.h"
#include "support/MathMatchers.h"

namespace voxtrel {
namespace {

using test::IsNear;

// Only x is marked as having a value, so y and z fall back to the layer's default position.
ModelKeyframe PositionKey(int frame, float x, KeyInterpolation mode, KeyTangent tangent = {}) {
    ModelKeyframe key{.frame = frame};
    key.value.position.x = x;
    key.value.hasValue[0] = 1;
    key.value.curves[0].modes.x = static_cast<float>(mode);
    key.value.curves[0].tangents[0] = tangent;
    return key;
}

TEST(Keyframes, TheNearerKeyChoosesTheCurve) {
    // Flat handles of a quarter of the segment leave time linear, and make the value a smoothstep.
    const KeyTangent flat{.inTime = -0.25f, .outTime = 0.25f};
    const ModelAnimationLayer layer{
        .keyframes = {PositionKey(10, 0, KeyInterpolation::Linear, flat),
                      PositionKey(30, 32, KeyInterpolation::Eased, flat)},
        .defaultPosition = {0, 7, 0}};
    // Frame 15 is a quarter of the way and nearer the linear key: 32 * 0.25 = 8. Frame 25 is three
    // quarters of the way and nearer the eased key: 32 * (3 * 0.75² - 2 * 0.75³) = 27, where
    // linear would give 24. Outside the keys the end values hold.
    const std::pair<float, float> cases[] = {{0, 0}, {15, 8}, {25, 27}, {30, 32}, {99, 32}};
    for (const auto& [frame, x] : cases) {
        EXPECT_THAT(layer.Evaluate(frame, 20, false).position, IsNear({x, 7, 0}, 1e-3f)) << frame;
    }

    const Matrix4 moved = EvaluateNodeAnimation({&layer, 1}, {20, 15, 30},
                                                {.firstFrame = 0, .lastFrame = 99, .time = 30});
    // The layer stands at {32, 7, 0} at frame 30 and at {8, 7, 0} at frame 15; the expected matrix
    // is the difference.
    EXPECT_THAT(moved.GetTranslation(), IsNear({24, 0, 0}));
}

// Frames 0 to 9 loop with a period of 10, so -3 becomes 7. Mirrored, the period is 18, as the end
// frames are not repeated, so 12 becomes 6. Infinity and a time beyond the int range must still
// give a frame.
TEST(Keyframes, TimeWrapsByLoopMode) {
    const struct {
        LoopMode mode;
        float time, expected;
    } cases[] = {
        {LoopMode::Loop, 12, 2},    {LoopMode::Loop, -3, 7},        {LoopMode::Mirror, 12, 6},
        {LoopMode::Mirror, -3, 3},  {LoopMode::FreezeAtEnd, 12, 9}, {LoopMode::Loop, INFINITY, 0},
        {LoopMode::Loop, 1e10f, 0},
    };
    for (const auto& [mode, time, expected] : cases) {
        const AnimationTiming timing{
            .lastFrame = 9, .time = time, .randomRange = 0.25f, .loopMode = mode};
        EXPECT_EQ(timing.WrappedFrame(), expected) << time;
    }
}

TEST(Rig, PosesAddUpAlongTheBonesAndCyclesEnd) {
    ModelNode control;
    control.poses["arm"] = {{}, {.position = {4, 0, 0}}, {.position = {4, 8, 0}}};
    ModelNodeMap bones{{"hand", {.parent = "arm"}}, {"arm", {}}};
    const int32_t row[] = {0};
    const auto handAt = [&](float percent) {
        return ApplyRigChannels({&control, 1}, bones, "hand", {{&percent, 1}, row})
            .GetTranslation();
    };

    // Three poses lie at 0, 50 and 100 percent, so 75 is halfway between the last two. The hand
    // has no pose of its own and moves with its parent. 900 is clamped to the last pose.
    EXPECT_THAT(handAt(75), IsNear({4, 4, 0}));
    EXPECT_THAT(handAt(900), IsNear({4, 8, 0}));
    // Arm and hand are now each other's parent, and the walk up the bones must still end.
    bones["arm"].parent = "hand";
    EXPECT_TRUE(IsFinite(handAt(75)));
}

}  // namespace
}  // namespace voxtrel
