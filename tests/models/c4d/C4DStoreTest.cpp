/*
 * Builds models in memory call by call, then reads back their meshes, groups, materials and
 * animation layers; the first test alone works on files, in a temporary folder. The index that
 * adding a mesh returns is what the later calls take, and a group has to be counted in before
 * vertices or a material can go to it. Vertices sit in one list for the whole model, and the
 * groups' triangles point into it by index.
 */
#include <gtest/gtest.h>

#include "models/c4d/C4DFileModel.h"
#include "models/c4d/C4DNodeRecord.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

TEST(C4DFileModel, ProbesForDocuments) {
    const TempFolder folder;
    const struct {
        std::string bytes;
        int32_t mode;
        int32_t answer;
    } cases[] = {
        {"QC4DC4D6 and the rest", 1, 1},
        {"8C4DC4D6", 3, 1},
        {"QC4DC4D6", 2, 0},
        {"QC4DC4D5 a preset", 1, 0},
        {"ZC4DC4D6", 1, 0},
        {"QC4DC4D", 1, 0},
        {"", 1, 0},
    };
    // The first byte may be Q or 8 but not Z, a signature one byte short fails, and the mode
    // counts too: bytes that give 1 in mode 1 give 0 in mode 2.
    for (const auto& [bytes, mode, answer] : cases) {
        EXPECT_EQ(ProbeC4DDocument(folder.Write("a.c4d", bytes), mode), answer) << bytes;
    }
    EXPECT_EQ(ProbeC4DDocument(folder.Path("gone.c4d"), 1), 0);
    EXPECT_FALSE(C4DFileModel().Load(folder.Write("b.c4d", "QC4DC4D5"), true, true));
}

TEST(C4DFileModel, StoresCornersAsTrianglesAndTurnsThemOver) {
    C4DFileModel model;
    const uint32_t mesh = model.AddMesh("Cube");
    EXPECT_TRUE(model.SetGroupCount(mesh, 2));
    EXPECT_FALSE(model.SetGroupCount(mesh + 1, 1));

    for (int corner = 0; corner < 3; ++corner) {
        model.AddVertex(mesh, 1, {float(corner), 2, 3}, {0, 0, 1}, {0.5f, 1}, false);
    }
    // Equals the first corner, so it takes index 0 and the list stays at 3 vertices. The loose
    // vertex becomes 3 and the next one 4; the last call then finds the loose one again, which
    // makes the second triangle 0, 4, 3.
    model.AddVertex(mesh, 1, {0, 2, 3}, {0, 0, 1}, {0.5f, 1}, /*reuse=*/true);
    model.AddVertex(mesh, 5, {9, 9, 9}, {}, {}, false);  // no such group
    model.AddLooseVertex({7, 7, 7}, {}, {});
    model.AddVertex(mesh, 1, {7, 8, 9}, {}, {}, false);
    model.AddVertex(mesh, 1, {7, 7, 7}, {}, {}, /*reuse=*/true);
    const int32_t indices[] = {0, 1, 2};
    // The offset is the 5 vertices stored so far, so 0, 1, 2 become 5, 6, 7; the call itself adds
    // no vertices.
    model.AddTriangles(mesh, 0, indices, /*offset=*/true);

    ASSERT_EQ(model.GetVertexCount(), 5u);
    EXPECT_EQ(model.GetVertices()[1].position, Float3(-1, -2, -3));
    EXPECT_EQ(model.GetVertices()[1].normal, Float3(0, 0, -1));
    EXPECT_EQ(model.GetVertices()[1].uv, Float2(0.5f, 1));
    const FileGroup& group = *model.GetMesh(mesh)->GetGroup(1);
    ASSERT_EQ(group.GetTriangleCount(), 2u);
    EXPECT_EQ(group.GetTriangles()[0], (Triangle{0, 1, 2}));
    EXPECT_EQ(group.GetTriangles()[1], (Triangle{0, 4, 3})) << "reuses equal vertices";
    EXPECT_EQ(model.GetMesh(mesh)->GetGroup(0)->GetTriangles()[0], (Triangle{5, 6, 7}));
}

TEST(C4DFileModel, KeepsAMaterialsTexturesUnlessANewOneReplacesThem) {
    C4DFileModel model;
    const uint32_t mesh = model.AddMesh("Cube");
    model.SetGroupCount(mesh, 1);

    C4DMaterialDesc wood;
    wood.texturePaths = {"wood.jpg", "shine.tif", "sky.HDR", "", "", ""};
    wood.diffuseColor = {0.5f, 0.25f, 0};
    EXPECT_EQ(model.AddMaterial("Wood", wood), 0u);
    C4DMaterialDesc again;
    // An empty path keeps the texture already there, but the colour is overwritten even by its
    // default: shine.tif stays in slot 1 while the colour returns to 1, 1, 1.
    again.texturePaths = {"oak.png", "", "", "", "", ""};
    EXPECT_EQ(model.AddMaterial("Wood", again), 0u);
    EXPECT_TRUE(model.AssignMaterial("Wood", mesh, 0));
    // No material of this name was added, so assigning it creates material 1, which takes Wood's
    // place in the group.
    EXPECT_TRUE(model.AssignMaterial("Default", mesh, 0));
    EXPECT_FALSE(model.AssignMaterial("Wood", mesh, 1));

    ASSERT_EQ(model.GetMaterialCount(), 2u);
    EXPECT_EQ(model.GetMaterial(2), nullptr);
    const FileMaterial& material = *model.GetMaterial(0);
    EXPECT_STREQ(material.GetTexturePath(0), "oak.png");
    EXPECT_STREQ(material.GetTexturePath(1), "shine.tif");
    // The description's third path lands in slot 6, and slot 2 stays empty.
    EXPECT_STREQ(material.GetTexturePath(6), "sky.HDR");
    EXPECT_STREQ(material.GetTexturePath(2), "");
    EXPECT_EQ(material.GetDiffuseColor(), Float3(1, 1, 1)) << "the later values win";
    EXPECT_EQ(model.GetMaterial(1)->GetScalar8(), 0.5f);
    EXPECT_EQ(model.GetMesh(mesh)->GetGroup(0)->GetMaterialIndex(), 1);
}

TEST(C4DFileModel, GivesAMeshALayerForItselfAndEachAncestor) {
    C4DFileModel model;
    C4DNodeRecord record;
    EXPECT_FALSE(model.AddAnimation(record, {}));

    record.meshIndex = int32_t(model.AddMesh("Wheel"));
    record.rest.position = {1, 2, 3};
    C4DTrackKey key;
    key.frame = 12;
    // Only the second axis is keyed, and it comes out negated: 4 as -4, tangent 1 as -1. Vertices
    // are negated on all three axes instead. Axes without a key read 0, not the rest position's 1
    // and 3.
    key.groups[KeyframeValue::kPosition][1] = {.value = 4, .keyed = true, .tangentValueLeft = 1};
    record.keys = {key};
    const C4DNodeRecord parent;
    const C4DNodeRecord* ancestors[] = {&parent};
    ASSERT_TRUE(model.AddAnimation(record, ancestors));

    EXPECT_TRUE(model.HasAnimation());
    const FileMesh& mesh = *model.GetMesh(0);
    ASSERT_EQ(mesh.GetAnimationLayerCount(), 2u);
    const FileAnimationLayer& layer = *mesh.GetAnimationLayer(0);
    EXPECT_EQ(layer.GetRotationMode(), 6);
    EXPECT_EQ(layer.GetPosition(), Float3(1, -2, 3));
    ASSERT_EQ(layer.GetKeyframeCount(), 1u);
    KeyframeValue value;
    layer.GetKeyframe(0)->GetValue(value);
    EXPECT_EQ(layer.GetKeyframe(0)->GetFrame(), 12);
    EXPECT_EQ(value.position, Float3(0, -4, 0));
    EXPECT_EQ(value.scale, Float3(1, 1, 1));
    EXPECT_EQ(value.hasValue[1], 1);
    EXPECT_EQ(value.curves[KeyframeValue::kPosition].tangents[1].inValue, -1);
    EXPECT_EQ(mesh.GetAnimationLayer(1)->GetScale(), Float3(1, 1, 1));
}

}  // namespace
}  // namespace voxtrel::test
