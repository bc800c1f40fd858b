/*
 * Tests the camera, the picking of gizmo handles and the drag tools as plain calculations, without
 * a window. The camera tests change a PreviewState or PreviewSettings and check the resulting
 * matrices, distances and angles. The drag tests select items, call Begin to fix the starting
 * pivot and targets, and then feed motions through Step. Motions are increments that add up within
 * a ToolDrag, so the order and number of steps matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/preview/tools/ToolDrag.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel::test {
namespace {

constexpr Float2 kSize(400, 300);

::testing::AssertionResult IsNear(Float3 actual, Float3 expected) {
    if (Length(actual - expected) < 2e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(PreviewCameraTest, ARayRunsThroughWhatItsPixelShows) {
    for (int view = 0; view < PreviewState::kViewCount; ++view) {
        PreviewState state;
        SwitchView(state, PreviewViewKind::Perspective, PreviewViewKind(view));
        OrbitCamera(state, {30, -20});
        // Pixel 300 of 400 across is 300 / 400 * 2 - 1 = 0.5, and 30 of 300 down is -0.8. Screen
        // and clip space both count y in the same direction, so nothing is flipped.
        const Ray ray = GetRay(state.settings, kSize, {300, 30});
        const Matrix4 toScreen = state.settings.view * state.settings.projection;
        // Any point along the ray must land on the same pixel; 3 is an arbitrary depth, which is
        // why z is left out of the comparison.
        const Float3 seen = toScreen.TransformPoint(ray.origin + ray.direction * 3);
        EXPECT_TRUE(IsNear({seen.x, seen.y, 0}, {0.5f, -0.8f, 0})) << view;
    }
    EXPECT_FALSE(IntersectDragPlane({{}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}}));
}

TEST(PreviewCameraTest, EachViewKeepsItsCameraUntilItIsChosenTwice) {
    using enum PreviewViewKind;
    PreviewState state;
    OrbitCamera(state, {50, 10});
    const Float3 angles = state.angles;
    SwitchView(state, Perspective, Top);
    EXPECT_TRUE(state.settings.orthographic);
    ZoomCamera(state.settings, 840);
    // Choosing the view that is already shown resets it, here back to a distance of 5. Going back
    // to Perspective restores the angles that were left there.
    SwitchView(state, Top, Top);
    EXPECT_EQ(state.settings.distance, 5);
    SwitchView(state, Top, Perspective);
    EXPECT_EQ(state.angles, angles);
}

// One notch is 840. A notch in multiplies the distance by 0.916 and a notch out by 1.084, so in
// and out again gives 4.96 and not 5. Three notches in one message must equal three single ones.
// The lower limit is 0.001: 0.00105 * 0.916 would fall below it and is held there.
TEST(PreviewCameraTest, EveryNotchZoomsByTheSameShareAndNeverAgainstItsTurn) {
    const struct {
        float from;
        std::vector<int> wheel;
        float to;
    } cases[] = {
        {5, {840}, 4.58f},
        {5, {-840}, 5.42f},
        {5, {840, 840, 840}, 5 * 0.916f * 0.916f * 0.916f},
        {5, {3 * 840}, 5 * 0.916f * 0.916f * 0.916f},
        {5, {840, -840}, 5 * 0.916f * 1.084f},
        // Framed nearer than the wheel goes: a notch in stays, a notch out leaves.
        {0.0005f, {840}, 0.0005f},
        {0.0005f, {-840}, 0.001f},
        {0.00105f, {840}, 0.001f},
        {0.02f, {840}, 0.02f * 0.916f},
    };
    for (const auto& [from, wheel, to] : cases) {
        PreviewSettings camera;
        camera.distance = from;
        for (const int turn : wheel) ZoomCamera(camera, turn);
        // The tolerance grows with the expected distance, or the cases near 0.001 would pass with
        // almost any result.
        EXPECT_NEAR(camera.distance, to, to * 1e-5f) << from << " by " << wheel.size();
    }
}

TEST(PreviewCameraTest, ACloseCameraStillShowsWhatLiesBetweenItAndThePivot) {
    for (const bool orthographic : {false, true}) {
        PreviewSettings camera;
        camera.orthographic = orthographic;
        // The point half way is then 0.002 from the eye, so a near plane at a fixed, larger
        // distance would cut it off.
        camera.distance = 0.004f;
        camera.UpdateCamera(kSize);
        // Half way from the pivot to the eye; an orthographic view also shows what lies behind it.
        for (const float share : {0.5f, orthographic ? 3.0f : 0.5f}) {
            // The pivot is at the origin, so a share of the eye's position lies on the line
            // between them, and a share of 3 lies beyond the eye.
            const Float3 seen =
                (camera.view * camera.projection).TransformPoint(camera.eyePosition * share);
            EXPECT_GT(seen.z, -1) << orthographic << " at " << share;
            EXPECT_LT(seen.z, 1) << orthographic << " at " << share;
        }
    }
}

TEST(PreviewCameraTest, FramingFitsTheShorterSide) {
    PreviewSettings camera;
    EXPECT_FALSE(FrameBounds(camera, kSize, {}, {}));
    // The bounds reach from z = -1 to 2 around a centre at z = 0, so the farther end, 2, sets the
    // distance.
    EXPECT_TRUE(FrameBounds(camera, kSize, {1, 0, 0}, {{1, 0, -1}, {1, 0, 2}}));
    // 0.5236 is 30 degrees in radians and 0.75 is 300 / 400, the display's height over its width.
    // 2 / tan(0.3927) is about 4.83.
    EXPECT_NEAR(camera.distance, 2 / std::tan(0.5236f * 0.75f), 1e-3f);
}

TEST(GizmoHitsTest, RingsAreHitAtTheirRimAndEqualHandlesInOrder) {
    const Bounds ring{{-1, -1, -0.01f}, {1, 1, 0.01f}};
    const auto towardsFace = [](float x) { return Ray{{x, 0, -5}, {0, 0, 1}}; };
    EXPECT_TRUE(IntersectRayRing(towardsFace(0.95f), ring, 0.05f));
    // Half way out the ray passes through the hole, though it is well inside the ring's bounds.
    EXPECT_FALSE(IntersectRayRing(towardsFace(0.5f), ring, 0.05f));
    EXPECT_FALSE(IntersectRayRing(towardsFace(1.1f), ring, 0.05f));
    // Seen edge-on, the ray lies in the ring's plane and meets the rim on its way across.
    EXPECT_TRUE(IntersectRayRing({{-5, 0.5f, 0}, {1, 0, 0}}, ring, 0.05f));

    const GizmoLayout::Handle box{ring.min, ring.max}, hidden{ring.min, ring.max, false};
    // All three handles fill the same space. The hidden one is skipped and the first of the equal
    // ones wins, which is index 1 and so the y axis.
    const auto hit =
        PickGizmoHandle({{}, {}, {hidden, box, box}}, TransformTool::Move, towardsFace(0.5f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->axes, (AxisMask{0, 1, 0}));
}

/// Two cubes that reach 0.5 from their centres, at x = 1 and x = -1 in a folder.
class ToolDragTest : public ::testing::Test {
protected:
    // Corners at 1 and -1 times a half extent of 50 hundredths give the 0.5. Both models share
    // this one GpuModel, and the parent links are set by hand because no scene attaches them.
    ToolDragTest() {
        cube.bounds.halfExtent = 50;
        cube.meshes.emplace_back().boundsMax = Float3(1);
        cube.meshes[0].boundsMin = Float3(-1);
        for (float x : {1.0f, -1.0f}) {
            auto& model = folder.children.emplace_back(
                std::make_shared<SceneModel>(SourceType::ImportedFile));
            model->parent = &folder;
            model->position.x = x;
            model->meshes.push_back(std::make_unique<SceneMesh>(model.get()));
            models[model.get()] = &cube;
        }
        a = folder.children[0].get();
        b = folder.children[1].get();
        selection.Select(a);
    }

    // Reads the selection as it stands, so select first. A second call replaces the running drag
    // and starts its sums from zero.
    void Begin(TransformTool tool, AxisMask axes, Float3 grabbed = {}) {
        const PreviewSettings settings{.tool = tool,
                                       .activeHandles = axes,
                                       .handleHitPoint = grabbed,
                                       .eyePosition = {0, 0, -5}};
        const Matrix4 pivot = ComputeSelectionPivot(true, selection, models);
        drag.emplace(settings, GizmoLayout{pivot, pivot}, DragTargets(selection, models));
    }
    void Step(const DragStep& step) { drag->Apply(step, {selection, models}); }
    Float3 Pivot() const { return ComputeSelectionPivot(true, selection, models).GetTranslation(); }

    GpuModel cube{nullptr};
    SceneModel folder{SourceType::GroupFolder};
    SceneModel *a, *b;
    GpuModelMap models;
    SelectionSet selection;
    std::optional<ToolDrag> drag;
};

TEST_F(ToolDragTest, MovesSnapTowardTheStart) {
    Begin(TransformTool::Move, {1, 0, 0});
    // 0.27 is cut to 0.2 and not rounded to 0.3. The next step brings the sum to 0.05, which is
    // cut to 0.
    Step({.motion = {0.27f, 1, 1}, .snap = true});
    EXPECT_TRUE(IsNear(a->position, {1.2f, 0, 0}));
    Step({.motion = {-0.22f, 0, 0}, .snap = true});
    EXPECT_TRUE(IsNear(a->position, {1, 0, 0}));
}

TEST_F(ToolDragTest, ThePivotFollowsAMoveInsideATurnedAndScaledFolder) {
    // A world motion has to be turned back and halved to become a position inside this folder.
    folder.orientation = {20, 50, 10};
    folder.scale = Float3(2);
    SelectionSet both = selection;
    both.Select(b);
    for (const SelectionSet& targets : {selection, SelectionSet::InitWithMesh(a, 0), both}) {
        selection = targets;
        // The start is taken anew in each round, because the models stay where the round before
        // left them.
        const Float3 start = Pivot(), motion(0.3f, -0.2f, 0.1f);
        Begin(TransformTool::Move, {1, 1, 1});
        Step({.motion = motion});
        EXPECT_TRUE(IsNear(Pivot() - start, motion));
    }
}

TEST_F(ToolDragTest, AxisLockMovesThePivotAndNotTheModel) {
    // The uneven scale and the turn mean that the model stays put only if the pivot's shift is
    // carried through its whole transform.
    a->orientation = {0, 40, 30};
    a->scale = {1, 2, 3};
    const auto corner = [&] {
        return PlacedItem::Whole(a, models).GetModelMatrix().TransformPoint(Float3(1));
    };
    const Float3 before = corner();
    Begin(TransformTool::Move, {0, 1, 0});
    Step({.motion = {0, 0.5f, 0}, .axisLock = true});
    EXPECT_TRUE(IsNear(Pivot(), {1, 0.5f, 0}));
    EXPECT_TRUE(IsNear(corner(), before));
}

TEST_F(ToolDragTest, RotationSnapsToEighthsAndStoresNoNegativeAngle) {
    Begin(TransformTool::Rotate, {0, 0, 1}, {1, 0, 0});
    // Each step turns by atan(0.5), about 26.6 degrees, which snaps to 0. Two add up to 53.1 and
    // snap to 45, so the sum is kept unsnapped. The turn is negative and is stored as 360 - 45 =
    // 315.
    Step({.motion = {0, 0.5f, 0}, .snap = true});
    EXPECT_TRUE(IsNear(a->orientation, {}));
    Step({.motion = {0, 0.5f, 0}, .snap = true});
    EXPECT_NEAR(a->orientation.z, 315, 0.01f);
}

TEST_F(ToolDragTest, SeveralItemsTurnAndGrowAboutTheirCentre) {
    // Anchor and position cancel out, so the mesh's pivot is at x = -1 and the common centre at
    // the origin.
    b->meshes[0]->anchor = {0.2f, 0, 0};
    b->meshes[0]->position = {-0.2f, 0, 0};
    selection.SelectMesh(b, 0);
    const auto meshPivot = [&] {
        return ComputeItemMatrix(true, PlacedItem::Mesh(b, 0, models)).GetTranslation();
    };

    Begin(TransformTool::Rotate, {0, 1, 0}, {1, 0, 0});
    // A motion of 1 at radius 1 is 45 degrees, and two steps make the quarter turn.
    for (int i = 0; i < 2; ++i) Step({.motion = {0, 0, 1}});
    EXPECT_TRUE(IsNear(a->position, {0, 0, 1}));
    EXPECT_TRUE(IsNear(meshPivot(), {0, 0, -1}));

    Begin(TransformTool::Scale, {0, 0, 1});
    // After the turn the items reach 1 + 0.5 = 1.5 along z, so a motion of 1.5 doubles them.
    // Several items grow evenly on all axes, even from a single axis handle.
    Step({.motion = {0, 0, 1.5f}});
    EXPECT_TRUE(IsNear(a->scale, Float3(2)));
    EXPECT_TRUE(IsNear(a->position, {0, 0, 2}));
}

TEST_F(ToolDragTest, ASideFollowsTheScaleHandleDownToTheLimit) {
    Begin(TransformTool::Scale, {0, 1, 0});
    // Up is negative y here. The side is 0.5 from the centre and follows to 0.75, a factor of 1.5.
    Step({.motion = {0, -0.25f, 0}});
    EXPECT_TRUE(IsNear(a->scale, {1, 1.5f, 1}));

    Begin(TransformTool::Scale, {1, 1, 1});
    Step({.pixelsRight = -5000});
    // The limit holds the common factor, so x and y keep their proportion of 1 to 1.5.
    EXPECT_FLOAT_EQ(a->scale.x, 0.001f);
    EXPECT_FLOAT_EQ(a->scale.y, 0.0015f);
}

}  // namespace
}  // namespace voxtrel::test
