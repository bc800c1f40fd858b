/*
 * Draws scenes in the middle of an animation from one group to another and checks where each mesh
 * stands, how it blends and what is left out. The fixture makes group 0 the start and group 1 the
 * finish; a test adds models, sets the order and progress, and calls Draw or one of its wrappers,
 * which leave the result in items. Height serves as the measure of progress. The last two tests
 * call the blending functions directly.
 */
#include "ReplicatorTest.h"
#include "host/replicator/engine/EngineBlend.h"

namespace voxtrel::test {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

/// Morphs the first group into the second, which stands 100 higher.
class AnimationEngine : public ReplicatorTest {
protected:
    // The body can already use finish: members are bound before it runs, and the settings belong
    // to the base class, which is built earlier still.
    AnimationEngine() {
        settings.animationEnabled = finish.enabled = true;
        settings.finishGroup = 1;
        finish.position = {0, 100, 0};
    }

    /// The progress of every mesh, read from its height.
    std::vector<float> DrawProgress(float animation) {
        // The finish stands 100 higher, so height / 100 is the progress. Rounding to whole units
        // first removes small errors and lets the tests compare exactly, in steps of 0.01.
        settings.animation = animation;
        std::vector<float> progress;
        for (const DrawItem& item : Draw()) {
            for (const MeshDrawState& mesh : item.meshes) {
                progress.push_back(std::round(mesh.world.GetTranslation().y) / 100);
            }
        }
        return progress;
    }

    GroupSettings& finish = settings.groups[1];
};

TEST_F(AnimationEngine, BlendsEqualGeometryInOneItem) {
    SceneModel& from = AddModel("A", 0);
    SceneModel& to = AddModel("A", 1);
    to.position = {8, 0, 0};
    // Auxiliary channels count from 1 in the model, so this one is auxChannels[0], which makes the
    // start fully transparent.
    from.auxChannel = 1;
    group.auxChannels[0].forceOpacity = 0;
    finish.colorTint = {0, 0, 1};
    settings.animation = 0.25f;
    settings.materialTimeScale = 2;

    ASSERT_EQ(Draw().size(), 1);
    EXPECT_EQ(items[0].model, &from);
    EXPECT_EQ(items[0].secondaryModel, &to);
    const MeshDrawState& state = items[0].meshes.at(0);
    // Progress is 0.25: x goes 2 of the 8 units, and height 25 of 100.
    EXPECT_THAT(state.world, IsNear(Matrix4::Translation({2, 25, 0})));
    // Materials run twice as fast, so colour is halfway: white to blue gives 0.5, 0.5, 1. Opacity
    // follows the plain progress, from 0 to 0.25.
    EXPECT_EQ(state.blendRatio, 0.5f);
    EXPECT_EQ(state.tint, Float4(0.5f, 0.5f, 1, 0.25f));
    EXPECT_EQ(mirrorRequests, 0);
}

// Shapes that differ cannot be blended, so one shrinks while the other grows. At 0.25 the first
// has 1 - 0.25² = 0.9375 of its size and the second 1 - 0.75² = 0.4375. Both are drawn even at the
// ends, where one has size 0.
TEST_F(AnimationEngine, ExchangesOtherGeometryBySize) {
    AddModel("A", 0);
    AddModel("B", 1);
    for (const auto& [animation, shrinking, growing] :
         {std::array{0.f, 1.f, 0.f}, {0.25f, 0.9375f, 0.4375f}, {1.f, 0.f, 1.f}}) {
        settings.animation = animation;
        ASSERT_EQ(DrawPaths(), "AB");
        EXPECT_NEAR(items[0].meshes[0].world[0], shrinking, 1e-5);
        EXPECT_NEAR(items[1].meshes[0].world[0], growing, 1e-5);
        EXPECT_NEAR(items[1].meshes[0].world[13], 100 * animation, 1e-3);
    }
}

TEST_F(AnimationEngine, MovesCopiesInOrder) {
    AddModel("A").renderGroups[1] = true;
    group.replicatorShape = finish.replicatorShape = ReplicatorShape::Grid3D;
    group.gridCount = finish.gridCount = {4, 1, 1};
    group.shapeScale = finish.shapeScale = 100;
    settings.primaryOrder = {.mode = AnimationMode::Directional, .direction = {1, 0, 0}};
    settings.dualOrder = settings.primaryOrder;

    // With no smoothness the four copies take turns, each with a quarter of the time. 0.375 * 4 =
    // 1.5, so the first has arrived, the second is halfway and the others wait.
    EXPECT_THAT(DrawProgress(0.375f), ElementsAre(1, 0.5f, 0, 0));
    // Full smoothness lets the turns overlap entirely, so every copy has the progress of the
    // animation itself.
    settings.smoothness = 1;
    EXPECT_THAT(DrawProgress(0.4f), testing::Each(0.4f));

    // However they are ordered, all wait for the start and have arrived by the end.
    settings.smoothness = settings.randomness = 0.5f;
    settings.primaryOrder.mode = settings.dualOrder.mode = AnimationMode::Random;
    EXPECT_THAT(DrawProgress(0), testing::Each(0));
    settings.smoothness = 0;
    EXPECT_THAT(DrawProgress(1), testing::Each(1));
}

TEST_F(AnimationEngine, MovesDisconnectedMeshesInOrder) {
    AddGeometry("A", {{5, 0, 0}, {1, 0, 0}});
    AddModel("A").renderGroups[1] = true;
    group.multiObjectEnabled = true;
    settings.primaryOrder = settings.dualOrder = {.mode = AnimationMode::Radial};
    // Connected meshes move as one copy and share one progress, whatever their own distance from
    // the centre.
    EXPECT_THAT(DrawProgress(0.25f), ElementsAre(0.5f, 0.5f));

    // Now each mesh has its own turn of half the time, and 0.25 * 2 = 0.5. Outward, the one at
    // distance 1 goes first; inward, the one at distance 5.
    settings.disconnectMultiObject = true;
    EXPECT_THAT(DrawProgress(0.25f), ElementsAre(0, 0.5f));
    settings.primaryOrder.radialDirection = RadialDirection::Inward;
    EXPECT_THAT(DrawProgress(0.25f), ElementsAre(0.5f, 0));
}

TEST_F(AnimationEngine, FadesTheWorldTransformTowardAnExcludedGroup) {
    AddModel("A").renderGroups[1] = true;
    settings.worldScale = 2;
    settings.worldPosition = {7, 0, 0};
    settings.worldRotation = Quaternion::FromEuler({0, 1, 0});
    // Draw takes this matrix as it is, so it has to be put together here from the same scale,
    // rotation and position as the separate fields.
    settings.worldMatrix = Matrix4::Scale(Float3(2)) * settings.worldRotation.ToMatrix() *
                           Matrix4::Translation(settings.worldPosition);
    // The finish group ignores the world transform. At the start the full matrix applies, and at
    // the end only the group's own position is left.
    settings.excludeGroup[1] = true;

    EXPECT_THAT(Draw().at(0).world, IsNear(settings.worldMatrix));
    settings.animation = 1;
    EXPECT_THAT(Draw().at(0).world, IsNear(Matrix4::Translation(finish.position)));
}

TEST_F(AnimationEngine, MovesAnEmptyMirrorFolderWithTheAnimation) {
    SceneModel& folder = Add(SourceType::GroupFolder);
    folder.reflectMode = ReflectMode::Spherical;
    settings.animation = 0.5f;
    // An empty folder draws nothing, but as a mirror it still needs a place for its reflection,
    // which is halfway up here.
    EXPECT_TRUE(Draw().empty());
    EXPECT_THAT(reflectionSources.at(&folder).GetTranslation(), IsNear({0, 50, 0}));
}

TEST_F(AnimationEngine, RunsForAnExportOnlyWhenOneOfItsGroupsIsChosen) {
    AddModel("A", 0);
    AddModel("B", 1);
    AddModel("C", 2);
    settings.groups[2].enabled = true;
    // Kept because a draw for an export may change the settings. Each round puts back the
    // InstanceValues part before it draws.
    const InstanceValues read = settings;
    // Choosing the finish group also brings in the start group, since the animation needs both.
    // Group 2 has no part in it and is exported alone.
    for (const auto& [chosen, paths] : {std::pair{1, "AB"}, {kAllGroups, "ABC"}, {2, "C"}}) {
        static_cast<InstanceValues&>(settings) = read;
        EXPECT_EQ(DrawPaths(chosen), paths);
    }
}

/// How many deformed copies of their models the drawn meshes need: one for each model and distinct
/// deformation.
size_t CountDeformations(const std::vector<DrawItem>& items) {
    std::vector<std::tuple<const GpuModel*, DeformParams, Float3>> distinct;
    for (const DrawItem& item : items) {
        for (const MeshDrawState& mesh : item.meshes) {
            // Meshes share a deformed copy only if model, deformation and scale are all equal.
            // Those with deformers off need none and are not counted.
            const auto deformation = std::tuple(item.gpuModel, mesh.deform, mesh.deformScale);
            if (mesh.deform.deformEnabled &&
                std::ranges::find(distinct, deformation) == distinct.end()) {
                distinct.push_back(deformation);
            }
        }
    }
    return distinct.size();
}

TEST_F(AnimationEngine, WeighsADeformedCopyForEachMomentThatItsCopiesStandAt) {
    // The count alone makes the model this heavy; no such number of triangles is added.
    AddGeometry("A").triangleCount = 1'000'000;
    AddModel("A").renderGroups[1] = true;
    group.replicatorShape = finish.replicatorShape = ReplicatorShape::Grid3D;
    group.gridCount = finish.gridCount = {8, 1, 1};
    group.shapeScale = finish.shapeScale = 100;
    group.deform.deformEnabled = group.deform.twistEnabled = true;
    group.deform.twistRotate = {0, 90, 0};
    // The weight of one deformed copy, at three vertices for each triangle. Half a copy of slack
    // keeps both budgets below clear of the exact limit.
    constexpr double kDeformation = 3 * sizeof(ModelVertex) * 1'000'000.0;
    constexpr double kSlack = 0.5 * kDeformation;

    const struct {
        const char* name;
        AnimationMode order;
        float animation;
        size_t deformations;
    } cases[] = {
        {"all at the start", AnimationMode::Directional, 0, 1},
        {"in transit in turn", AnimationMode::Directional, 0.4f, 3},
        {"all in step", AnimationMode::Uniform, 0.4f, 1},
    };
    for (const auto& [name, order, animation, deformations] : cases) {
        settings.primaryOrder = settings.dualOrder = {.mode = order, .direction = {1, 0, 0}};
        settings.animation = animation;
        // Lifts the limit first, to count the deformations of a complete drawing.
        memoryBudget = UINT64_MAX;
        ASSERT_EQ(CountDeformations(Draw()), deformations) << name;

        memoryBudget = uint64_t(double(deformations) * kDeformation + kSlack);
        EXPECT_EQ(Draw().size(), 8u) << name;
        memoryBudget = uint64_t(double(deformations) * kDeformation - kSlack);
        // Half a copy too little leaves out everything instead of some of the eight copies. The
        // advice may be given for either group, so both texts are searched.
        EXPECT_TRUE(Draw().empty()) << name;
        EXPECT_THAT(assignment[0].leftOut + assignment[1].leftOut,
                    testing::HasSubstr("lower its Grid X, Y and Z"))
            << name;
    }
}

TEST(EngineBlend, Eases) {
    const auto at = [](EaseType ease) {
        // Progress below 0 and above 1 is clamped. At 0.25, Ease follows half a cosine, (1 - cos
        // 45°) / 2, EaseIn is 0.25² and EaseOut is 1 - 0.75².
        return std::array{EaseProgress(ease, -1), EaseProgress(ease, 0.25f), EaseProgress(ease, 2)};
    };
    EXPECT_THAT(at(EaseType::Off), ElementsAre(0, 0.25f, 1));
    EXPECT_THAT(at(EaseType::Ease), ElementsAre(0, FloatNear(0.146447f, 1e-5f), 1));
    EXPECT_THAT(at(EaseType::EaseIn), ElementsAre(0, 0.0625f, 1));
    EXPECT_THAT(at(EaseType::EaseOut), ElementsAre(0, 0.4375f, 1));
}

TEST(EngineBlend, FadesInADeformerThatOnlyTheFinishGroupHas) {
    // The bend is on, but deformers as a whole are not, so the start counts as unbent and its
    // angle of 9 must not enter: the blend is 0.25 * 2 = 0.5, not 7.25. The axis comes from the
    // finish.
    const DeformParams start{.bendEnabled = true, .bendAngle = 9};
    const DeformParams finish{
        .deformEnabled = true, .bendEnabled = true, .bendAxis = BendAxis::Z, .bendAngle = 2};

    const DeformParams blend = BlendDeformers(start, finish, 0.25f);
    EXPECT_TRUE(blend.deformEnabled && blend.bendEnabled);
    EXPECT_EQ(blend.bendAxis, BendAxis::Z);
    EXPECT_EQ(blend.bendAngle, 0.5f);
}

}  // namespace
}  // namespace voxtrel::test
