/*
 * Checks joint weights, weight tags, joint bones and the skin object on small scenes and
 * hand-written chunk streams. For file cases a test writes values in file order, and Open then
 * gives a reader over those bytes. Scene cases set parameters by id and look at the points,
 * matrices and links that follow. State carries over between the steps of a test, so their order
 * matters.
 */
#include "RoundTrip.h"
#include "c4d/customdata/lists/LinkListData.h"
#include "c4d/objects/ObjectTypes.h"
#include "c4d/objects/PointObject.h"
#include "c4d/rigs/JointBone.h"
#include "c4d/rigs/SkinObjectData.h"
#include "c4d/rigs/WeightTagData.h"
#include "c4d/tags/DataTags.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d::test {
namespace {

BaseObject& AddJoint(BaseObject& parent, const C4DVector& position) {
    BaseObject& joint = parent.Children().AppendNode(AllocObjectByType(kJointObjectType));
    joint.SetRelativePosition(position);
    return joint;
}

TEST(JointWeightMap, KeepsOnlyTheWeightedPoints) {
    JointWeightMap map;
    // Points arrive unsorted and are kept in point order. 1.2 is clamped to 1, and 0.5 is stored
    // as 32767.5 rounded up. The negative weight removes point 6, which leaves 5, 7 and 8.
    for (int32_t point : {8, 5, 6, 7}) map.SetWeight(point, point == 7 ? 0.5 : 1.2);
    map.SetWeight(6, -0.1);
    EXPECT_EQ(map.StoredCount(), 3);
    EXPECT_EQ(map.StoredWeightAt(1).point, 7);
    EXPECT_EQ(map.GetWeight(7), 32768 / 65535.0);

    // Moving by -4 gives points 1, 3 and 4, and the second argument drops those from 4 on; -1 sets
    // no such limit. SetWeights cuts 0.5 down to 32767, where SetWeight rounds it up.
    map.ShiftPoints(-4, 4);
    EXPECT_EQ(map.ExpandWeights(5), (std::vector<double>{0, 1, 0, 32768 / 65535.0, 0}));
    map.SetWeights(std::vector{0.0, 0.5});
    map.ShiftPoints(2, -1);
    EXPECT_EQ(map.GetWeight(3), 32767 / 65535.0);

    for (bool apply : {false, true}) {
        // Dense weights cover points 0 to 3 here, so point 4 is refused. They reach the map only
        // when EndDense is told to apply them.
        map.BeginDense(4);
        EXPECT_TRUE(map.SetWeight(0, 1));
        EXPECT_FALSE(map.SetWeight(4, 1));
        map.EndDense(apply);
        EXPECT_EQ(map.GetWeight(0), apply ? 1 : 0);
    }
}

/// Its bits say that points 1 and 2 have weights.
void WriteWeights(FileBuilder& f, int32_t total, const std::vector<int32_t>& runs,
                  const std::vector<uint16_t>& weights) {
    f.Int(total).Int(99).Int(static_cast<int32_t>(runs.size() / 3)).Array(runs);
    f.UInt(64).UInt(2).UInt(0).UInt(1).Int(2).Int(1).Array<uint32_t>({6});
    f.Int(static_cast<int32_t>(weights.size())).Array(weights);
}

// The cases are a negative start, runs out of order, a total of 1 for two points, three points
// with two weights, points without a bit, and a run whose length of 2147483648 overflows 32 bits.
TEST(JointWeightMap, RefusesRunsThatDoNotFitTheirWeights) {
    const struct {
        int32_t total;
        std::vector<int32_t> runs;
    } cases[] = {{2, {-1, 0, 0}}, {2, {2, 2, 0, 1, 1, 1}}, {1, {1, 2, 0}},
                 {3, {1, 3, 0}},  {2, {40, 41, 0}},        {2, {0, 0x7fffffff, 0}}};
    for (const auto& [total, runs] : cases) {
        RoundTrip f;
        WriteWeights(f, total, runs, {1, 2});
        EXPECT_FALSE(JointWeightMap().Read(f.Open())) << runs[0];
    }
}

TEST(WeightTag, ReadsItsRecordsAtEveryLevel) {
    const struct {
        int32_t level;
        bool jointChunk;
        // The joint matrix comes from the record's own matrix of 2 up to level 3, from a further
        // matrix of 4 at level 4, and from a separate chunk at level 6. Level 5 without that chunk
        // gives the identity.
        double jointScale;
    } cases[] = {{0, false, 2}, {3, false, 2}, {4, false, 4}, {5, false, 1}, {6, true, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        RoundTrip f;
        f.Begin(5691).Begin(110064, c.level).Int(1019365).Int(0).String(u"").Int(1);
        if (c.level > 0) f.DiagonalMatrix().Int(0);
        f.Link(7).DiagonalMatrix({2, 2, 2}).Float(10);
        WriteWeights(f, 2, {1, 2, 1000}, {65535, 13107});
        f.Int(1).UInt(64).UInt(0).UInt(0).UInt(0).Int(-1).Int(1).UInt(3).Link(0).Int(4);
        if (c.level == 4) f.DiagonalMatrix({4, 4, 4});
        if (c.jointChunk) f.Begin(1021281).DiagonalMatrix({8, 8, 8}).Link(0).End();
        f.End().Node(u"Weights", 7).End();

        BaseTag tag(kPluginTagType);
        ASSERT_TRUE(tag.ReadObject(f.Open(), true));
        EXPECT_EQ(tag.NameRef(), u"Weights");
        // Goal 7 is the tag itself, so its joint link points back to its owner. In the clone that
        // link must lead to the clone, not to the original.
        const auto clone = tag.Clone(0, nullptr);
        const auto& record = dynamic_cast<WeightTagData&>(*clone->GetNodeData()).Records().at(0);
        EXPECT_EQ(record.weights.GetWeight(2), 0.2);
        EXPECT_EQ(record.matrices.inverseJoint.x.x, 1 / c.jointScale);
        EXPECT_EQ(clone->Parameter(WeightTagData::kSelectedJoint).GetLinkedNode(), clone.get());
    }
}

TEST(Joint, BonesRunToItsNeighbours) {
    BaseObject root(kNullObjectType);
    BaseObject& hip = AddJoint(root, {5, 0, 0});
    BaseObject& knee = AddJoint(hip, {0, 100, 0});
    AddJoint(hip, {30, 0, 40});
    AddJoint(hip, {});

    const JointShape shape = JointBone::Of(&hip)->BuildShape(JointBone::kOctahedron);
    // A bone takes six points. The knee and the child 50 units away give one bone each, and the
    // child at distance zero gives none.
    ASSERT_EQ(shape.points.size(), 12u);
    EXPECT_DOUBLE_EQ(shape.points[0].y, 8);
    EXPECT_NEAR((shape.points[11] - C4DVector{30, 0, 40}).Length(), 0, 1e-12);

    // This bone runs along the reference axis.
    JointWeightRecord record;
    record.Bind(&hip);
    const C4DMatrix& bone = record.matrices.bone;
    EXPECT_EQ(bone.z, (C4DVector{0, 1, 0}));
    EXPECT_EQ(Cross(bone.x, bone.y), bone.z);

    // The new length moves the knee along the bone from 100 to 20. Seen from the knee, the bone
    // from its parent has that same length.
    hip.SetParameterById(JointBone::kLength, ToValue(20.0));
    EXPECT_EQ(knee.GlobalMatrix().offset, (C4DVector{5, 20, 0}));
    knee.SetParameterById(JointBone::kBoneMode, ToValue(JointBone::kFromParent));
    EXPECT_EQ(knee.Parameter(JointBone::kLength).GetFloat(), 20);

    BoneFrame frame;
    knee.SetParameterById(JointBone::kBoneMode, ToValue(JointBone::kNoBone));
    EXPECT_EQ(JointFrameForLink(GeAliasLink(&knee), frame, true, nullptr), nullptr);
    knee.SetNodeData(nullptr);  // as after a load
    EXPECT_EQ(JointFrameForLink(GeAliasLink(&knee), frame, true, nullptr), &knee);
}

TEST(Joint, AnEditedShapeFollowsTheBoneAndSurvivesOtherDisplays) {
    const auto joint = AllocObjectByType(kJointObjectType);
    BaseObject& child = AddJoint(*joint, {0, 0, 10});
    const auto show = [&](int32_t display) {
        joint->SetParameterById(JointBone::kDisplay, ToValue(display));
    };
    show(JointBone::kCustomShape);
    ASSERT_EQ(PointObject::PointCount(*joint), 6);
    joint->FindTag<PointTag>()->Entries()[0] = {1, 2, 5};
    // The edited point lies halfway along a bone of length 10. When the bone grows to 20, only the
    // part along it is scaled: z goes from 5 to 10, while x and y stay 1 and 2.
    joint->SetParameterById(JointBone::kRadius, ToValue(1.0));
    child.SetRelativePosition({0, 0, 20});
    joint->SetParameterById(JointBone::kRadius, ToValue(1.0));

    show(JointBone::kBox);
    EXPECT_EQ(PointObject::PointCount(*joint), 0);
    show(JointBone::kCustomShape);
    EXPECT_EQ(PointObject::PointArray(*joint)[0], (C4DVector{1, 2, 10}));
}

TEST(Joint, RefusesSavedPolygonsThatTheirBlockLacks) {
    for (int32_t count : {1, 2, -1}) {
        RoundTrip f("YC4D", 11000);
        f.UInt(0).Int(1).Vector({}).Vector({}).Vector({}).Int(count);
        // Four integers are enough for one polygon, so a count of 2 asks for more than the block
        // holds.
        f.Counted(128, [&] { f.Raw(0).Raw(0).Raw(0).Raw(0); }).Int(0);
        EXPECT_EQ(AllocObjectDataByType(kJointObjectType)->Read(f.Open(), kNodeDataChunk, 2),
                  count == 1);
    }
}

TEST(Skin, ReturnsItsObjectsToTheirRestPose) {
    const auto mesh = AllocPolygonObject(2, 0);
    const auto skin = AllocObjectByType(kSkinObjectType);
    auto& list = *skin->GetDataContainer().GetPayload<LinkListData>(SkinObjectData::kObjects);
    list.entries.emplace_back().link.SetTarget(&mesh->MakeTag(kWeightTagPlugin));
    // The skin also lists itself, yet only the mesh ends up among the entries.
    list.entries.emplace_back().link.SetTarget(skin.get());
    const SkinLinkArray& entries = dynamic_cast<SkinObjectData&>(*skin->GetNodeData()).Entries();
    const auto force = [&] { skin->SetParameterById(SkinObjectData::kForce, ToValue(true)); };

    force();
    // Changing the list mode empties the entries, so the next force takes the rest points afresh,
    // while they are still zero. The force after the edit brings point 1 back to them.
    skin->SetParameterById(SkinObjectData::kListMode, ToValue(0));
    EXPECT_TRUE(entries.empty());
    force();
    PointTag& points = *mesh->FindTag<PointTag>();
    points.Entries()[1] = kOneVector;
    force();
    EXPECT_EQ(points.Entries()[1], kZeroVector);

    points.Resize(3);
    force();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].restPoints.size(), 3u);
}

}  // namespace
}  // namespace c4d::test
