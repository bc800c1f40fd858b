/*
 * Checks the life of a model: scaling at import, merging of material groups, and the binary record
 * it is saved to and read from. RiggedTriangle fills nearly every field and finishes the import,
 * and its result feeds both the scaling test and the record tests. Those write it with Serialize,
 * then read it whole, cut short or with one byte changed. OldRecord writes earlier layouts by
 * hand, because Serialize writes only the current version.
 */
#include "geometry/ModelData.h"

#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "foundation/files/Bytes.h"

namespace voxtrel::test {
namespace {

/// A triangle around (12, 1, 0) with a half extent of 2, and something in every other field.
ModelData RiggedTriangle() {
    ModelData model;
    model.vertices = {{{10, 0, 0}, {0, 0}, {0, 0, 1}},
                      {{14, 0, 0}, {1, 0}, {0, 0, 1}},
                      {{10, 2, 0}, {0, 1}, {0, 0, 1}}};
    model.materials.resize(2);
    model.materials[1].name = "Oak";
    model.materials[1].opacity = 0.25f;
    model.materials[1].channels[4] = {2, 3, {4, 5}, {6, 7}, "bump.png"};

    ModelKeyframe key{7, {.position{2, 4, 6}, .rotation{1, 2, 3}, .hasValue{1, 0, 1}}};
    key.value.curves[KeyframeValue::kPosition].tangents[2] = {2, 4, 6, 8};
    key.value.curves[KeyframeValue::kScale].tangents[2] = {2, 4, 6, 8};
    // The second group has no triangles, and a second layer and a second mesh are added empty
    // below, so the record must also carry empty lists.
    model.meshes.push_back({.name = "Leg", .groups = {{1, {{0, 1, 2}}}, {0, {}}}});
    model.meshes[0].animationLayers = {{{key}, {8, 0, 0}, {1, 1, 1}, {2, 2, 2}, 6}, {}};
    model.meshes.emplace_back();

    model.nodes = {{"Bend", 1, 2, 3, {{"Knee", {{{}, {2, 0, 0}}}}}}};
    model.nodeMap["Knee"] = {"Hip", Matrix4::Translation({14, 1, 0})};
    model.hasNodes = model.hasAnimation = true;
    model.timeInfo = {25, 1, 90};
    // Comes after all the fields are set, because it derives the bounds and tangents and rescales
    // the lengths that the tests below compare.
    model.FinishImport();
    return model;
}

TEST(ModelData, ImportScalesEverythingThatIsALength) {
    const ModelData model = RiggedTriangle();
    // The bounds keep the half extent of 2, and the points after it are divided by it: the centre
    // (12, 1, 0) is stored as (6, 0.5, 0).
    EXPECT_EQ(model.Bounds(), (ModelBounds{2, {6, 0.5f, 0}, {7, 1, 0}, {5, 0, 0}}));
    // The centre is taken off before dividing: (14 - 12) / 2 = 1 and (0 - 1) / 2 = -0.5.
    EXPECT_EQ(model.vertices[1].position, Float3(1, -0.5f, 0));
    EXPECT_EQ(model.vertices[1].tangent, Float4(1, 0, 0, 1));
    EXPECT_EQ(model.meshes[0].boundsMin, Float3(-1, -0.5f, 0));
    EXPECT_EQ(model.meshes[1].boundsMin, Float3(0));
    // A pose is only divided, 2 / 2 = 1, while the rest matrix below is a place in the model and
    // also loses the centre: (14 - 12) / 2 = 1 and (1 - 1) / 2 = 0.
    EXPECT_EQ(model.nodes[0].poses.at("Knee")[0].position, Float3(1, 0, 0));
    EXPECT_EQ(model.nodeMap.at("Knee").rest.GetTranslation(), Float3(1, 0, 0));

    const ModelAnimationLayer& layer = model.meshes[0].animationLayers[0];
    const KeyframeValue& key = layer.keyframes[0].value;
    EXPECT_EQ(layer.defaultPosition, Float3(4, 0, 0));
    EXPECT_EQ(key.position, Float3(1, 2, 3));
    // Only the first two numbers of a position tangent are halved. A scale curve holds no lengths,
    // so its tangent stays as it was.
    EXPECT_EQ(key.curves[KeyframeValue::kPosition].tangents[2], (KeyTangent{1, 2, 6, 8}));
    EXPECT_EQ(key.curves[KeyframeValue::kScale].tangents[2], (KeyTangent{2, 4, 6, 8}));
}

TEST(ModelData, NormalizesDistantAndPointLikeModels) {
    ModelData distant{.vertices = {{{3e6f, 0, 0}}, {{5e6f, 0, 0}}}};
    distant.Normalize();
    // The x values run from 3e6 to 5e6, so the centre is 4e6 and the half extent 1e6, which puts
    // the first vertex at -1.
    EXPECT_TRUE(Near(distant.vertices[0].position, {-1, 0, 0}));

    ModelData point{.vertices = {{{3, 3, 3}}}};
    point.Normalize();
    // A single point has no extent to divide by, so 1 stands in for it and the position becomes
    // zero instead of NaN.
    EXPECT_EQ(point.halfExtent, 1);
    EXPECT_EQ(point.vertices[0].position, Float3(0));
}

TEST(ModelData, MergesGroupsOfOneMaterial) {
    ModelMesh mesh{.groups = {{3, {{0, 1, 2}}}, {5, {{3, 4, 5}}}, {3, {{6, 7, 8}}}}};
    mesh.MergeGroups();
    // Triangles join the first group of their material in the order they came, and the groups keep
    // the order in which their materials first appear.
    const std::vector<ModelMaterialGroup> expected{{3, {{0, 1, 2}, {6, 7, 8}}}, {5, {{3, 4, 5}}}};
    EXPECT_EQ(mesh.groups, expected);
}

TEST(ModelRecord, SurvivesARoundTrip) {
    const ModelData model = RiggedTriangle();
    const std::vector<uint8_t> record = model.Serialize(1234);

    const size_t rig = (20 + 4 + 8 + 4 + 28) + 4 + (72 + 4 + 3);
    const size_t materials = 2 * 292 + 3 + 8;
    // Two meshes, the letters of "Leg", two groups with one triangle of 12 bytes, then two layers
    // and one key. The 257 bytes of the key match what OldRecord writes from version 11 on: 4 + 16
    // + 12 + 12 + 12 + 201.
    const size_t meshes = 2 * 48 + 3 + (2 * 8 + 12) + (2 * 44 + 257);
    EXPECT_EQ(record.size(), 66 + rig + 3 * 48 + materials + meshes + 12);
    EXPECT_EQ(ModelData::ReadStamp(record)->version, 22u);
    EXPECT_EQ(ModelData::ReadStamp(record)->sourceSize, 1234u);

    ModelData read;
    ASSERT_TRUE(read.Deserialize(record));
    EXPECT_EQ(read, model);
}

TEST(ModelRecord, RefusesEveryTruncation) {
    const std::vector<uint8_t> record = RiggedTriangle().Serialize();
    ModelData model;
    for (size_t size = 0; size < record.size(); ++size) {
        ASSERT_FALSE(model.Deserialize(std::span(record).first(size))) << size;
    }
    // The same model took every failed read, so this also shows that a refused record leaves
    // nothing behind in it.
    EXPECT_EQ(model, ModelData());
}

TEST(ModelRecord, NeverAcceptsAnIndexOutOfRange) {
    const std::vector<uint8_t> record = RiggedTriangle().Serialize();
    for (size_t offset = 0; offset < record.size(); ++offset) {
        std::vector<uint8_t> damaged = record;
        // Flips all eight bits, so the byte is sure to change. Many such records still read well,
        // and then only the indices matter.
        damaged[offset] ^= 0xFF;
        ModelData model;
        if (!model.Deserialize(damaged)) continue;
        for (const ModelMesh& mesh : model.meshes) {
            for (const ModelMaterialGroup& group : mesh.groups) {
                ASSERT_TRUE(group.material >= -1 && group.material < std::ssize(model.materials));
                for (const Triangle& triangle : group.triangles) {
                    // As size_t, a negative index turns into a huge number and fails the same
                    // comparison.
                    for (size_t index : triangle) ASSERT_LT(index, model.vertices.size());
                }
            }
        }
    }
}

/// One triangle, one material and one key, as `version` laid them out.
std::vector<uint8_t> OldRecord(uint32_t word, uint32_t version) {
    ByteWriter out;
    // Values go out from left to right, each as wide as its type: 0 takes four bytes, false and
    // 'M' one. Changing the type of a literal shifts everything after it.
    const auto put = [&](auto... values) { (out.Write(values), ...); };
    put(word, 0, 3, 1, 1, 2.0f, Float3(0), Float3(-1), Float3(1));
    if (version >= 4) put(false);
    if (version >= 6) put(true);
    if (version >= 4) put(0, 0);
    put(ModelVertex{{0, 0, 0}}, ModelVertex{{1, 0, 0}}, ModelVertex{{0, 1, 0}}, 1, 'M');
    if (version >= 5) put(std::array<uint8_t, 92 + 7 * 28>{});
    put(Float3(9));
    if (version >= 7) put(Float3(8), Float3(10));
    put(1, 1);
    if (version >= 6) put(1);
    put('N', 0, 1, Triangle{0, 1, 2});
    if (version >= 11) put(1, Float3(0), Float3(0), Float3(1), 0);
    if (version >= 6) put(5, Float4(0, 0, 0, 1), Float3(1, 2, 3), Float3(1));
    if (version >= 8) put(Float3(4));
    if (version == 9 || version == 10) put(-1);
    if (version >= 11) put(std::array<uint8_t, 201>{});
    if (version >= 6) put(24, 0.0f, 50.0f);
    return out.Take();
}

TEST(ModelRecord, ReadsEveryOlderVersion) {
    // Versions 12 to 21 laid a record out as 22 does, which only their readers tell apart. A
    // version from the future is read as the oldest.
    for (uint32_t word :
         {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23}) {
        SCOPED_TRACE(word);
        const uint32_t version = word > 22 ? 3 : word;
        ModelData model;
        ASSERT_TRUE(model.Deserialize(OldRecord(word, version)));
        const ModelMesh& mesh = model.meshes.at(0);
        EXPECT_EQ(model.materials.at(0).name + mesh.name, "MN");
        // Before version 7 the stored 9 is not taken as the centre. It is worked out from the
        // triangle, which spans 0 to 1 in x and y, hence 0.5.
        EXPECT_EQ(mesh.centre, version >= 7 ? Float3(9) : Float3(0.5f, 0.5f, 0));
        ASSERT_EQ(mesh.animationLayers.size(), version >= 6 ? 1u : 0u);
        if (version < 6) continue;

        const ModelKeyframe& key = mesh.animationLayers[0].keyframes.at(0);
        EXPECT_EQ(key.value.position, Float3(1, 2, 3));
        EXPECT_EQ(key.value.rotation, Float3(version >= 8 ? 4 : 0));
        EXPECT_EQ(model.timeInfo, (ModelTimeInfo{24, 0, 50}));
    }
}

}  // namespace
}  // namespace voxtrel::test
