/*
 * Checks how a replicator shares models out to its copies, leaves out groups that would cost too
 * much, and places, tints, deforms and poses the meshes that remain. Most tests fill in the
 * settings held by the fixture, call its Draw or DrawPaths, and compare the recorded items,
 * counters and left-out messages with worked values. A draw builds particles, assigns models
 * within the memory budget and then draws, so a test can change a setting and draw again. The
 * counters in the fixture run on between draws. The last test needs no fixture and checks the
 * choice of sequence frame alone.
 */
#include "ReplicatorTest.h"
#include "host/replicator/RigTable.h"
#include "host/replicator/SequenceFrame.h"
#include "render/scene/draw/DrawList.h"

namespace voxtrel::test {
namespace {

using Groups = ReplicatorTest;

// Each letter in `paths` is the model of one copy. Forward starts from the model added last, so A,
// B, C are dealt as C, B, A. Mirror plays C B A A B C, with the end models doubled. The offset
// counts models, and a negative one counts back from the end of the cycle: Mirror with -2 starts
// at the fifth of six and gives B C, then C B from the next round.
TEST_F(Groups, DealModelsInTheChosenOrder) {
    const struct {
        ParticleOrder order;
        int32_t repeat, offset;
        std::string paths;
    } cases[] = {
        {ParticleOrder::Forward, 2, 0, "CCBBAAC"}, {ParticleOrder::Backwards, 2, 0, "AABBCCA"},
        {ParticleOrder::Mirror, 1, 0, "CBAABCC"},  {ParticleOrder::Backwards, 1, -1, "CABC"},
        {ParticleOrder::Mirror, 1, -2, "BCCB"},    {ParticleOrder::Random, 1, 0, "BBAC"},
        {ParticleOrder::Random, 2, 2, "AACC"},
    };
    for (const char* path : {"A", "B", "C"}) AddModel(path);
    // The random rows hold for this seed alone, so a change to the seed or to the order of draws
    // changes the expected letters.
    group.replicatorSeed = 5000;
    for (const auto& [order, repeat, offset, paths] : cases) {
        group.particleOrder = order;
        group.particleRepeat = repeat;
        group.particleOffset = offset;
        // One copy for each expected letter, so that the strings must match in length too.
        group.particleCount = int32_t(paths.size());
        EXPECT_EQ(DrawPaths(), paths);
    }
}

// The outer folder holds B, an inner folder with A, and a path without geometry. B lies one level
// down and A two, so each of the three copies draws B before A even though A was added first.
TEST_F(Groups, DrawFoldersLevelByLevelAndAskForEachModelOnce) {
    SceneModel& outer = Add(SourceType::GroupFolder);
    SceneModel& inner = Add(SourceType::GroupFolder, 0, &outer);
    AddModel("A", 0, &inner);
    AddModel("B", 0, &outer);
    // No geometry is registered under this path, so the fixture answers null and the model yields
    // no item.
    Add(SourceType::ImportedFile, 0, &outer).path = "missing";
    inner.reflectMode = ReflectMode::MirrorSurface;
    inner.position = {1, 0, 0};
    inner.enabled = false;
    group.particleCount = 3;
    group.position = {0, 5, 0};

    EXPECT_EQ(DrawPaths(), "BABABA");
    // Five scene models, folders included, give five requests. Asking again for each of the three
    // copies would give fifteen.
    EXPECT_EQ(acquisitions, 5);
    // Three copies of two drawn models make six items, with one mirror request for each, including
    // the items that are not visible.
    EXPECT_EQ(mirrorRequests, 6);
    EXPECT_TRUE(items[0].meshes[0].visible);
    // Disabling the inner folder hides A's mesh but keeps its item in the list.
    EXPECT_FALSE(items[1].meshes[0].visible);
    // The group's {0, 5, 0} and the folder's {1, 0, 0} add up. The fixture keeps the first matrix
    // registered for a model, which is that of the first copy.
    EXPECT_THAT(reflectionSources.at(&inner).GetTranslation(), IsNear({1, 5, 0}));
}

TEST_F(Groups, LeaveOutCopiesPastTheMemoryBudgetBeforeDealingThem) {
    // One copy of a model of four meshes, in a folder mirrored on two planes: four items.
    SceneModel& folder = Add(SourceType::GroupFolder);
    folder.symmetry = {true, false, true};
    AddGeometry("A", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    AddModel("A", 0, &folder);
    AddModel("B", 1);
    // Two entries, for the folder and the model, and four items of four meshes: mirroring on x and
    // z gives 2 * 2 images. This must follow the sizes that the assignment weighs, since the rows
    // below test its limit to the byte.
    const double copy = 2 * sizeof(GroupEntry) + 4 * GetDrawItemBytes(4);
    const double copyOfB = sizeof(GroupEntry) + GetDrawItemBytes(1);

    // The first row meets the budget exactly and is drawn whole. One byte less drops the second
    // group and keeps the first. In the last row the first group is too large by itself, yet the
    // second is still drawn, so a refused group uses up none of the budget.
    const struct {
        int32_t count;
        double budget;
        const char* drawn;
        const char* line;
    } cases[] = {
        {10, 10 * copy + copyOfB, "AAAAAAAAAAB", ""},
        {10, 10 * copy + copyOfB - 1, "AAAAAAAAAA",
         "Group 2 is left out: its 1 copy would take 1 KB"},
        {11, 10 * copy + copyOfB, "B",
         "Group 1 is left out: its 11 copies would take 155 KB to draw, more than the 142 KB that "
         "the copies of a frame may take; lower its Particle Count or the symmetry of its "
         "folders."},
    };
    for (const auto& [count, budget, drawn, line] : cases) {
        group.particleCount = count;
        // The fixture gives this group one particle but leaves it disabled.
        settings.groups[1].enabled = true;
        memoryBudget = uint64_t(budget);
        // The fixture adds up requests over all draws, so each row has to start from zero.
        mirrorRequests = 0;
        EXPECT_EQ(DrawPaths(), drawn);
        // The two messages are joined so that a row need not say which group its text belongs to.
        EXPECT_THAT(assignment[0].leftOut + assignment[1].leftOut, testing::HasSubstr(line));
        EXPECT_EQ(mirrorRequests, std::ssize(std::string(drawn)));
    }
    // The last row refused the first group, and a refused group holds no copies at all.
    EXPECT_EQ(assignment[0].GetCount(), 0u);
}

// Two limits are tried on a model of a million triangles: first the number of triangles drawn,
// then the memory taken by deformed vertices.
TEST_F(Groups, WeighTheTrianglesAndDeformedCopiesOfEachCopy) {
    AddGeometry("A").triangleCount = 1'000'000;
    AddModel("A");
    group.particleCount = 10'000;
    // 10,000 copies of a million triangles are exactly 10 billion, which is still allowed. One
    // copy more is refused, although both figures in the message round to 10.00 billion.
    EXPECT_EQ(Draw().size(), 10'000u);

    group.particleCount = 10'001;
    EXPECT_TRUE(Draw().empty());
    EXPECT_THAT(assignment[0].leftOut,
                testing::HasSubstr("its 10001 copies would draw 10.00 billion triangles, more than "
                                   "the 10.00 billion that the copies of a frame may draw; lower "
                                   "its Particle Count."));

    // Copies deformed alike share one deformed copy of the triangles, of three vertices each; a
    // fractal seed for each copy gives each its own.
    group.particleCount = 10;
    group.deform.deformEnabled = true;
    // Room for two deformed copies of the triangles. One shared copy fits and leaves space for the
    // items themselves, while ten separate ones do not.
    memoryBudget = 2 * 3 * sizeof(ModelVertex) * 1'000'000;
    EXPECT_EQ(Draw().size(), 10u);
    group.deform.fractalRandomize = true;
    EXPECT_TRUE(Draw().empty());
    // Room for eleven: the ten separate copies, and one to spare for the items.
    memoryBudget = 11 * 3 * sizeof(ModelVertex) * 1'000'000;
    EXPECT_EQ(Draw().size(), 10u);

    // Keyframes that every copy plays from the same frame deform the copies alike; a random
    // offset or loop starts each from a frame of its own.
    group.deform.fractalRandomize = false;
    // The geometry is changed in place, since the model finds it again by its path at the next
    // draw.
    geometries.at("A").hasAnimation = true;
    memoryBudget = 2 * 3 * sizeof(ModelVertex) * 1'000'000;
    EXPECT_EQ(Draw().size(), 10u);
    group.frameOffsetRandom = 4;
    EXPECT_TRUE(Draw().empty());
    // The offset is put back first, so that the refusal below can come from the random loop alone.
    group.frameOffsetRandom = 0;
    group.loopMode = LoopMode::RandomLoop;
    EXPECT_TRUE(Draw().empty());

    // A material that moves the vertices takes a deformed copy without the group's deformers.
    group.loopMode = LoopMode::Loop;
    group.deform.deformEnabled = false;
    // Room for one and a half deformed copies: enough for the model as it stands, but no longer
    // once its material displaces the vertices.
    memoryBudget = 3 * sizeof(ModelVertex) * 1'000'000 / 2;
    EXPECT_EQ(Draw().size(), 10u);
    SceneModel& model = *settings.scene->models.front();
    model.materialSlots = {{std::make_shared<SceneMaterial>()}};
    model.materialSlots[0].material->displacement.expand = 0.5f;
    EXPECT_TRUE(Draw().empty());
}

// At time 2 the fixture turns path A into A2, which has a million triangles. 10,001 copies pass
// the limit of 10 billion only if that frame is weighed; with the one triangle of A they would
// draw 10,001.
TEST_F(Groups, WeighTheFilesThatASequenceShows) {
    // The file that the sequence names is one triangle; the frame that its copies show is large.
    SceneModel& model = AddModel("A");
    model.sourceType = SourceType::Sequence;
    model.frameCount = model.endFrame = 3;
    AddGeometry("A").triangleCount = 1;
    AddGeometry("A2").triangleCount = 1'000'000;
    group.bakedTime = 2;
    group.particleCount = 10'001;
    EXPECT_TRUE(Draw().empty());
    EXPECT_THAT(assignment[0].leftOut, testing::HasSubstr("would draw 10.00 billion triangles"));
}

// Each folder mirrors on three planes and so multiplies the images by 2 * 2 * 2. Twenty levels
// give 8^20 = 2^60, about 1.15e18, and multiplying that by the bytes of an item goes past 64 bits.
TEST_F(Groups, WeighFoldersInFoldersByTheirMirrorImagesAlone) {
    // 8 to the power of 20 images of one sphere: no count of them, or of their bytes, overflows.
    SceneModel* folder = nullptr;
    for (int level = 0; level < 20; ++level) {
        folder = &Add(SourceType::GroupFolder, 0, folder);
        folder->symmetry = {true, true, true};
    }
    AddModel("A", 0, folder);
    // 6 * 2^30 bytes are 6,442,450,944, which the message gives as 6.4 GB, in units of 10^9.
    memoryBudget = uint64_t{6} << 30;

    EXPECT_EQ(DrawPaths(), "");
    // With a single copy there is no particle count to lower, so the advice names the symmetry
    // alone.
    EXPECT_THAT(
        assignment[0].leftOut,
        testing::MatchesRegex("Group 1 is left out: its 1 copy would take [0-9]{13}\\.[0-9] GB "
                              "to draw, more than the 6.4 GB that the copies of a frame "
                              "may take; lower the symmetry of its folders\\."));
    // The group is refused before a mirror image is asked for; walking through 2^60 of them would
    // never end.
    EXPECT_EQ(mirrorRequests, 0);
}

TEST_F(Groups, PlaceAndTintEveryMesh) {
    SceneModel& model = AddModel("A");
    model.position = {1, 0, 0};
    // Channel numbers on models and meshes count from 1, so 1 and 2 stand for auxChannels[0] and
    // auxChannels[1].
    model.auxChannel = 1;
    model.meshes[0]->position = {0, 0, 1};
    model.meshes[0]->auxChannel = 2;
    group.auxChannels[0] = {.position = {0, 1, 0}, .forceOpacity = 0.5f, .uvOffset = {1, 0}};
    group.auxChannels[1] = {.forceOpacity = 0.5f, .uvOffset = {0, 2}};
    group.colorTint = {1, 0, 0};
    group.position = {20, 0, 0};
    group.sizeXYZ = Float3(2);
    settings.worldAnchor = {10, 0, 0};
    settings.worldMatrix = Matrix4::Scale(Float3(3));

    // Taken by value, because the next draw clears the items.
    const MeshDrawState state = Draw().at(0).meshes.at(0);
    // In x, the model's 1 doubles to 2 and the group adds 20, making 22; scaling by 3 about the
    // anchor at 10 gives (22 - 10) * 3 + 10 = 46. In y, the channel's 1 becomes 1 * 2 * 3 = 6, and
    // in z the mesh's 1 does the same.
    EXPECT_THAT(state.world.GetTranslation(), IsNear({46, 6, 6}));
    // The key is the squared distance from the eye at z -100 to the copy's own origin, (20 - 10) *
    // 3 + 10 = 40 in x, and not to the mesh at 46.
    EXPECT_FLOAT_EQ(items[0].sortKey, 40 * 40 + 100 * 100);
    // The opacities of the two channels multiply, 0.5 * 0.5, while their texture offsets add up.
    EXPECT_EQ(state.tint, Float4(1, 0, 0, 0.25f));
    EXPECT_EQ(state.uvOffset, Float2(1, 2));
    EXPECT_EQ(state.pickingId, model.meshes[0]->serial);

    // An excluded group ignores the world matrix and its anchor, which leaves the 22, 2, 2 from
    // before scaling.
    settings.excludeGroup[0] = true;
    EXPECT_THAT(Draw()[0].meshes[0].world.GetTranslation(), IsNear({22, 2, 2}));
}

TEST_F(Groups, DeformTheCopyAsOnePiece) {
    AddGeometry("A", {{-2, 0, 0}, {2, 0, 0}, {0, 9, 0}});
    SceneModel& model = AddModel("A");
    model.meshes[2]->deformation = MeshSwitch::Off;
    model.position = {0, 0, 4};
    group.position = {50, 0, 0};
    group.particleCount = 2;
    group.deform.fractalRandomize = true;

    const MeshDrawState state = Draw().at(1).meshes.at(1);
    // The box around both deformed cubes reaches from -2.5 to 2.5 in x, even though this is the
    // state of one cube. The third cube, at y 9, has deformation off and does not stretch it.
    EXPECT_THAT(state.deformScale, IsNear({2.5f, 0.5f, 0.5f}));
    // The inverse undoes the model's own offset of 4 but not the group's 50, so deformers work in
    // the space of the copy.
    EXPECT_THAT(state.deformOrientationInv, IsNear(Matrix4::Translation({0, 0, -4})));
    EXPECT_EQ(state.deform.noiseSeed, 5002);
}

TEST_F(Groups, TakeModelsApart) {
    const std::vector<Float3> centres{{-1, 0, 0}, {0, 2, 0}};
    AddGeometry("A", centres);
    SceneModel& model = AddModel("A");
    model.orientation = {20, 30, 40};
    model.scale = Float3(2);
    // Follows the centre of each mesh into the world. It returns copies, so results from several
    // draws can be compared.
    const auto drawCentres = [&] {
        const std::vector<MeshDrawState>& meshes = Draw().at(0).meshes;
        return std::vector{meshes[0].world.TransformPoint(centres[0]),
                           meshes[1].world.TransformPoint(centres[1])};
    };
    const std::vector<Float3> whole = drawCentres();

    // Meshes turn and shrink about their own centres, and are pushed away from the copy's.
    group.multiObjectEnabled = true;
    group.multiObjectSize = 0.5f;
    group.multiObjectRotationRandom = 2 * kPi;
    // A turn or shrink about any other point would move the centres.
    EXPECT_THAT(drawCentres(), AreNear(whole));
    // The model's scale of 2 times the mesh size of 0.5 gives a row of length 1, whatever the
    // random turn.
    EXPECT_NEAR(Length(items[0].meshes[0].world.Row(0)), 1, 1e-4);
    group.displace = Float3(2);
    // Displacement adds twice a centre's distance from the copy's origin to that centre, so 1 + 2
    // = 3 times the whole.
    EXPECT_THAT(drawCentres(), AreNear(whole, 3));

    // A mesh that is left out still takes its random numbers.
    group.multiObjectScatter = group.multiObjectNoiseAmount = Float3(1);
    group.multiObjectNoiseScale = 1;
    const std::vector<Float3> scattered = drawCentres();
    EXPECT_GT(Length(scattered[1] - whole[1] * 3), 1);
    model.meshes[0]->multiObject = MeshSwitch::Off;
    // The first mesh goes back to its undisturbed place, and the second lands where it did before,
    // which it could not do if the first had stopped drawing random numbers.
    EXPECT_THAT(drawCentres(), AreNear({whole[0], scattered[1]}));
}

// Taking apart needs more than one mesh. If it applied here, the size of 0.5 would show up as a
// scale in the matrix.
TEST_F(Groups, LeaveASingleMeshWhole) {
    AddModel("A");
    group.multiObjectEnabled = true;
    group.multiObjectSize = 0.5f;
    EXPECT_THAT(Draw().at(0).meshes[0].world, IsNear(Matrix4()));
}

TEST_F(Groups, PoseMeshesByKeyframesAndRig) {
    GpuModel& geometry = AddGeometry("Models/A");
    geometry.hasAnimation = geometry.hasNodes = true;
    geometry.timeInfo = {.fps = 30, .lastFrame = 10};
    geometry.meshes[0].name = "door";
    geometry.meshes[0].animationLayers = {
        {.keyframes = {{0, {.hasValue = {1}}}, {10, {.position = {10, 0, 0}, .hasValue = {1}}}}}};
    geometry.nodes = {{.poses = {{"door", {{}, {.position = {0, 8, 0}}}}}}};
    SceneModel& model = AddModel("Models/A");
    model.startFrame = 0;
    model.endFrame = 10;
    group.bakedTime = 4;
    group.rigControls[19] = 50;
    // Time 4 lies between the keys at 0 and 10, so x is 4 of 10. The rig control is already set
    // but has no effect until the model has its nodes switched on.
    EXPECT_THAT(Draw().at(0).meshes[0].world.GetTranslation(), IsNear({4, 0, 0}));

    model.hasNodes = true;
    // A control at 50 puts the door halfway between its poses at y 0 and y 8. The rig's offset
    // adds to that of the keyframes.
    EXPECT_THAT(Draw().at(0).meshes[0].world.GetTranslation(), IsNear({4, 4, 0}));
    EXPECT_EQ(GetRigChannelMap(model).back(), 10);
}

TEST_F(Groups, ShowASequencesFrameAtItsOwnSize) {
    SceneModel& model = AddModel("A");
    model.sourceType = SourceType::Sequence;
    model.frameCount = model.endFrame = 3;
    GpuModel& frame = AddGeometry("A2");
    frame.bounds.halfExtent = 2;
    group.bakedTime = 2;

    EXPECT_EQ(Draw().at(0).gpuModel, &frame);
    // The scale comes from the half extent of the shown frame A2, not from A, whose bounds keep
    // their defaults.
    EXPECT_THAT(items[0].world, IsNear(Matrix4::Scale(Float3(2))));
}

// The range 3 to 5 counts from 1 and the results from 0, so valid frames are 2, 3 and 4. Loop at
// time 4 gives 4 mod 3 = 1, hence frame 3, and an offset of -0.6 wraps back to the last frame.
// Mirror shows 2 3 4 4 3 2, so times 3 and 5 give 4 and 2.
TEST(SequenceFrame, StaysWithinTheModelsRange) {
    const struct {
        LoopMode mode;
        float time, offset;
        int32_t spread, frame;
    } cases[] = {
        {LoopMode::Loop, 4, 0, 0, 3},        {LoopMode::Loop, 0, -0.6f, 0, 4},
        {LoopMode::Loop, 0, 0, 2, 2},        {LoopMode::RandomLoop, 0, 0, 0, 3},
        {LoopMode::FreezeAtEnd, 7, 0, 0, 4}, {LoopMode::FreezeAtEnd, -1e30f, 0, 0, 2},
        {LoopMode::Mirror, 3, 0, 0, 4},      {LoopMode::Mirror, 5, 0, 0, 2},
    };
    ModelSettings model(SourceType::Sequence);
    model.frameCount = 10;
    model.startFrame = 3;
    model.endFrame = 5;
    for (const auto& [mode, time, offset, spread, frame] : cases) {
        GroupSettings group;
        group.loopMode = mode;
        group.bakedTime = time;
        group.frameOffset = offset;
        group.frameOffsetRandom = spread;
        // A new generator for each row keeps the random rows independent of those before them.
        ReplicatorRandom random(5000);
        EXPECT_EQ(SelectSequenceFrame(group, model, random), frame) << int(mode) << " " << time;
    }
}

}  // namespace
}  // namespace voxtrel::test
