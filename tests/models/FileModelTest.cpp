/*
 * Feeds hand-made vertices, materials and groups through a fake FileModel and checks two things:
 * what the interface answers by default, and what ModelData::BuildFromFileModel makes of a
 * reader's raw content. The fake hands out pointers into its public vectors, so a test fills those
 * first and builds afterwards.
 */
#include "geometry/FileModel.h"

#include <gmock/gmock.h>

#include "geometry/ModelData.h"
#include "models/obj/ObjRecords.h"

namespace voxtrel::test {
namespace {

/// A reader that answers with what a test puts into it, and the base's answers for the rest.
class FakeModel final : public FileModel {
public:
    bool Load(const std::string&, bool, bool) override { return true; }
    const char* GetPath() const override { return path.c_str(); }
    uint32_t GetMaterialCount() const override { return uint32_t(materials.size()); }
    const FileMaterial* GetMaterial(uint32_t i) const override { return &materials[i]; }
    uint32_t GetMeshCount() const override { return uint32_t(meshes.size()); }
    const FileMesh* GetMesh(uint32_t i) const override { return &meshes[i]; }
    uint32_t GetVertexCount() const override { return uint32_t(vertices.size()); }
    const ModelVertex* GetVertices() const override { return vertices.data(); }
    bool HasNodes() const override { return false; }

    // The folder of this path is what the builder puts before a relative texture path: wood.png
    // becomes /models/wood.png.
    std::string path = "/models/a.obj";
    std::vector<MaterialObj> materials;
    std::vector<MeshObj> meshes;
    VertexArray vertices;
};

GroupObj Group(int32_t material, TriangleList triangles) {
    GroupObj group(material);
    group.triangles = std::move(triangles);
    return group;
}

TEST(FileModel, TheBaseAnswersForAModelWithoutRigOrAnimation) {
    const FakeModel model;
    EXPECT_EQ(model.GetNodes(), nullptr);
    EXPECT_EQ(model.GetNodeMap(), nullptr);
    EXPECT_FALSE(model.HasAnimation());
    EXPECT_EQ(model.GetTimeInfo(), ModelTimeInfo{});

    const FileAnimationLayer layer;
    EXPECT_EQ(layer.GetKeyframeCount(), 0u);
    // Index 0 is already past the end of a layer without keyframes, and the answer is null rather
    // than a stray pointer.
    EXPECT_EQ(layer.GetKeyframe(0), nullptr);
    EXPECT_EQ(layer.GetScale(), Float3(1, 1, 1));
    EXPECT_EQ(layer.GetRotationMode(), 0);

    const MaterialObj material("A");
    EXPECT_STREQ(material.GetTexturePath(2), "");
    EXPECT_STREQ(material.GetTexturePath(99), "");
    const TextureTransform transform = material.GetTextureTransform(0);
    EXPECT_EQ(transform.offset, Float2(0, 0));
    EXPECT_EQ(transform.scale, Float2(1, 1));
}

TEST(FileModel, TheBuilderMergesGroupsAndDropsWhatNamesNothing) {
    FakeModel file;
    file.vertices = {{.position{0, 0, 0}}, {.position{2, 0, 0}}, {.position{0, 4, 0}}};
    file.materials.emplace_back("A");
    file.materials.emplace_back("B");
    file.materials[0].values.channels[0].path = "wood.png";
    MeshObj& mesh = file.meshes.emplace_back("Part");
    mesh.groups.push_back(Group(0, {{0, 1, 2}}));
    // With three vertices the valid indexes are 0 to 2. The second triangle names vertex 3 and the
    // third names -1, so of these three one remains.
    mesh.groups.push_back(Group(1, {{2, 1, 0}, {0, 1, 3}, {-1, 0, 1}}));
    mesh.groups.push_back(Group(0, {{1, 2, 0}}));
    // There are two materials, so index 7 names none; its triangles are kept, but under the
    // default material.
    mesh.groups.push_back(Group(7, {{0, 2, 1}}));

    const ModelData model = ModelData::BuildFromFileModel(file);
    ASSERT_EQ(model.meshes.size(), 1u);
    const auto& groups = model.meshes[0].groups;
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].material, 0);
    // The first and third groups share material 0 and become one, at the place of the first and
    // with the triangles in file order.
    EXPECT_EQ(groups[0].triangles, (TriangleList{{0, 1, 2}, {1, 2, 0}}));
    EXPECT_EQ(groups[1].triangles, (TriangleList{{2, 1, 0}})) << "names a missing vertex";
    EXPECT_EQ(groups[2].material, ModelMaterialGroup::kDefaultMaterial);
    EXPECT_EQ(model.materials[0].channels[0].path, "/models/wood.png");
    EXPECT_EQ(model.materials[1].channels[0].path, "");
    // The points span 2 by 4 by 0, so half the longest side is 2. Divided by that, the half sizes
    // 1, 2 and 0 give the upper bound (0.5, 1, 0) about the centre.
    EXPECT_EQ(model.halfExtent, 2);
    EXPECT_EQ(model.meshes[0].boundsMax, Float3(0.5f, 1, 0));
    EXPECT_NE(model.vertices[0].tangent, Float4{}) << "has tangents";

    file.vertices.clear();
    // The meshes and materials are still in place here; without vertices the builder returns an
    // empty model all the same.
    EXPECT_EQ(ModelData::BuildFromFileModel(file), ModelData{});
}

}  // namespace
}  // namespace voxtrel::test
