#include <map>

#include "foundation/log/Log.h"
#include "models/BuiltInModels.h"
#include "models/LibraryFixture.h"
#include "support/PackWriter.h"

namespace voxtrel::test {
namespace {

class ModelLoaderTest : public LibraryFixture {
protected:
    size_t VertexCount(const ModelSettings& source) const {
        VertexArray vertices;
        loader.GetModelVertices(source, vertices);
        return vertices.size();
    }

    bool IsParsedAgain() const {
        const LogCapture log;
        EXPECT_TRUE(loader.BuildModelData(item));
        return log.Contains("Loading Model: ");
    }

    const ModelSettings item = Item(SourceType::LibraryFile, "Models/Shape.OBJ");
    const std::string path = root.Write(item.path, kTriangleObj);
};

TEST_F(ModelLoaderTest, ALaterRunLoadsFromTheDiskCache) {
    ModelData parsed;
    ASSERT_TRUE(loader.LoadModel(item, parsed));
    EXPECT_EQ(parsed.halfExtent, 2);

    GlobalModelCache().Close();
    EXPECT_EQ(ModelLoader(library).FindCachedModel(item), parsed);
    EXPECT_FALSE(IsParsedAgain());
}

TEST_F(ModelLoaderTest, AChangedFileIsParsedAgain) {
    EXPECT_TRUE(IsParsedAgain());

    const auto oldTime = std::filesystem::last_write_time(path);
    root.Write(item.path, kSquareObj);
    std::filesystem::last_write_time(path, oldTime);
    EXPECT_EQ(VertexCount(item), 6u);
    EXPECT_FALSE(IsParsedAgain());

    MakeFileNewer(path);
    EXPECT_TRUE(IsParsedAgain());
}

TEST_F(ModelLoaderTest, ADamagedRecordIsAMissAndAnOldOneEmptiesTheCache) {
    CacheFile& cache = GlobalModelCache();
    std::vector<uint8_t> record = BuildUnitPlane().Serialize(kTriangleObj.size());
    cache.Write("other", record);

    cache.Write(item.path, ByteView(record).first(record.size() / 2));
    EXPECT_TRUE(IsParsedAgain());
    EXPECT_TRUE(cache.Find("other"));

    record[0] = 11;
    cache.Write(item.path, record);
    EXPECT_TRUE(IsParsedAgain());
    EXPECT_FALSE(cache.Find("other"));
    EXPECT_FALSE(IsParsedAgain());
}

TEST_F(ModelLoaderTest, AFailureLeavesTheModelAlone) {
    const LogCapture log;
    ModelData model = BuildUnitPlane();
    EXPECT_FALSE(loader.LoadModel(Item(SourceType::ImportedFile, root.Write("a.fbx", "x")), model));
    EXPECT_FALSE(loader.LoadModel(Item(SourceType::ImportedFile, "gone.obj"), model));
    EXPECT_EQ(model, BuildUnitPlane());
    EXPECT_EQ(log.Text(), "Failed to load model: " + root.Path("gone.obj") + '\n');
}

TEST_F(ModelLoaderTest, ReadsPackMembers) {
    const std::vector<uint8_t> record = BuildUnitPlane().Serialize();
    WritePack(root.Path("Shapes.vxpack"), "shapes",
              {{"Models/Plane", record}, {"Models/Cut", {record.begin(), record.end() - 20}}});

    const auto member = [&](const char* memberPath) {
        return loader.BuildModelData(Item(SourceType::LibraryFile, memberPath));
    };
    EXPECT_EQ(member("Shapes.vxpack>Models/Plane"), BuildUnitPlane());
    EXPECT_FALSE(member("Shapes.vxpack>Models/Cut"));
    EXPECT_FALSE(member("Shapes.vxpack>Models/Gone"));
    EXPECT_FALSE(member("Gone.vxpack>Models/Plane"));
}

TEST_F(ModelLoaderTest, GivesTheVerticesOfEverySource) {
    ModelSettings box = Item(SourceType::Parametric);
    box.parametric.kind = ParametricKind::Box;
    ModelSettings stored = Item(SourceType::FileExtrusion, "gone.pdf");
    stored.outline = SquareOutline(50);
    const ModelSettings artwork =
        Item(SourceType::FileExtrusion, root.Write("a.pdf", kRectanglePdf));
    const ModelSettings layer = Item(SourceType::LayerExtrusion);
    EXPECT_EQ(VertexCount(layer), 0u);

    const std::vector<OutlineShape> outlines(kCustomPathCount, SquareOutline(50));
    loader.hostOutlines = outlines;
    for (const ModelSettings& source :
         {item, box, stored, artwork, layer, Item(SourceType::DefaultModel)}) {
        EXPECT_GT(VertexCount(source), 0u) << int(source.sourceType);
    }

    for (const SourceType type :
         {SourceType::UnitPlane, SourceType::GroupFolder, SourceType::FileExtrusion}) {
        VertexArray vertices(1);
        loader.GetModelVertices(Item(type), vertices);
        EXPECT_EQ(vertices.size(), 1u) << int(type);
    }
}

// A gap would show as a crack in the environment background.
TEST(BuiltInModels, TheDefaultModelIsAClosedUnitSphere) {
    const ModelData model = BuildDefaultModel();
    using Position = std::array<float, 3>;
    std::map<std::pair<Position, Position>, int> edges;
    for (const Triangle& triangle : model.meshes.at(0).groups.at(0).triangles) {
        for (int i = 0; i < 3; ++i) {
            const Float3 from = model.vertices[triangle[i]].position;
            const Float3 to = model.vertices[triangle[(i + 1) % 3]].position;
            ASSERT_NEAR(Length(from), 1, 1e-5);
            ++edges[{{from.x, from.y, from.z}, {to.x, to.y, to.z}}];
        }
    }
    for (const auto& [edge, count] : edges) {
        ASSERT_TRUE(count == 1 && edges.contains({edge.second, edge.first}));
    }
}

}  // namespace
}  // namespace voxtrel::test
