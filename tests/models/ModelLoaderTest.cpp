/*
 * Loads small OBJ, MTL, PDF and pack files through ModelLoader and checks when the disk cache may
 * answer in place of the parser, what makes a record stale, and what a failed load leaves behind.
 * Whether a file was parsed is read from the log, where a parse leaves the words "Loading Model:
 * ". The model cache is global, and closing it stands for the end of a run. Most cache checks
 * build on one another: a load that parses also writes the record that the next load is expected
 * to use, so their order matters.
 */
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/files/Files.h"
#include "foundation/files/Folders.h"
#include "foundation/log/Log.h"
#include "models/BuiltInModels.h"
#include "models/LibraryFixture.h"
#include "platform/system/Clock.h"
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

    bool IsParsedAgain() const { return IsParsedAgain(item); }

    /// In a later run, as the disk cache serves it.
    static bool IsParsedAgain(const ModelSettings& source, const LibraryPaths& library) {
        // Closing the cache and using a new loader leave nothing in memory to answer from, so the
        // model comes either from the record on disk or from a parse. The call also refreshes the
        // record when it parses.
        GlobalModelCache().Close();
        const LogCapture log;
        EXPECT_TRUE(ModelLoader(library).BuildModelData(source));
        return log.Contains("Loading Model: ");
    }

    // Asks the fixture's own loader, with the cache left open, so this covers repeated loads
    // within one run.
    bool IsParsedAgain(const ModelSettings& source) const {
        const LogCapture log;
        EXPECT_TRUE(loader.BuildModelData(source));
        return log.Contains("Loading Model: ");
    }

    // Members are initialized in the order of declaration, and the path below reads item.path, so
    // item has to stay above it. The root folder belongs to the base class and exists before both.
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
    // With the time put back, the size alone tells the square from the triangle. VertexCount does
    // the parse, two triangles of three vertices each, so the check after it finds a fresh record.
    std::filesystem::last_write_time(path, oldTime);
    EXPECT_EQ(VertexCount(item), 6u);
    EXPECT_FALSE(IsParsedAgain());

    MakeFileNewer(path);
    EXPECT_TRUE(IsParsedAgain());
}

// A record holds for its file only while it is the same file as it was, though a restore brings
// back its size and its time.
TEST_F(ModelLoaderTest, AFileRestoredWithItsOldTimeIsParsedAgain) {
    // One digit differs, so the size is that of the triangle file while the width doubles from 4
    // to 8. The half extent of 4 further down thus shows that the new contents were read.
    const std::string wider = "v 0 0 0\nv 8 0 0\nv 0 2 0\nf 1 2 3\n";
    ASSERT_EQ(wider.size(), kTriangleObj.size());
    for (const auto& [name, restore] : kRestores) {
        SCOPED_TRACE(name);
        // The second pass starts from the wider file that the first one left, so the triangle has
        // to be written again.
        root.Write(item.path, kTriangleObj);
        EXPECT_TRUE(IsParsedAgain(item, library));
        EXPECT_FALSE(IsParsedAgain(item, library));

        restore(path, wider);
        EXPECT_TRUE(IsParsedAgain(item, library));
        EXPECT_EQ(loader.BuildModelData(item)->halfExtent, 4);
    }

    // The same for a file beside the model's own.
    const ModelSettings table = Item(SourceType::LibraryFile, "Table/table.obj");
    root.Write(table.path, "mtllib table.mtl\nusemtl Wood\n" + kTriangleObj);
    const std::string mtl = root.Write("Table/table.mtl", "newmtl Wood\nKd 1 0 0\n");
    EXPECT_TRUE(IsParsedAgain(table, library));
    for (const auto& [name, restore] : kRestores) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsParsedAgain(table, library));
        restore(mtl, "newmtl Wood\nKd 0 1 0\n");
        EXPECT_TRUE(IsParsedAgain(table, library));
        EXPECT_EQ(loader.BuildModelData(table)->materials.at(0).diffuseColor, Float3(0, 1, 0));
        // Puts the first colour back for the next pass, and the parse below renews the record,
        // which that pass expects to find valid at its start.
        restore(mtl, "newmtl Wood\nKd 1 0 0\n");
        EXPECT_TRUE(IsParsedAgain(table, library));
    }
}

// The file's state decides, not its time beside the record's: a file dated ahead of the clock is
// served from the cache as any other, until it changes.
TEST_F(ModelLoaderTest, AFileDatedAheadOfTheClockIsServedFromTheCache) {
    const std::string wider = "v 0 0 0\nv 8 0 0\nv 0 2 0\nf 1 2 3\n";
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() + std::chrono::hours(24 * 365));
    EXPECT_TRUE(IsParsedAgain(item, library));
    EXPECT_FALSE(IsParsedAgain(item, library));
    for (const auto& [name, restore] : kRestores) {
        SCOPED_TRACE(name);
        // In the second pass the file already holds these contents. It is parsed again all the
        // same, because the restore changed the state of the file, if not its bytes.
        restore(path, wider);
        EXPECT_TRUE(IsParsedAgain(item, library));
        EXPECT_FALSE(IsParsedAgain(item, library));
    }
    MakeFileNewer(path);
    EXPECT_TRUE(IsParsedAgain(item, library));
}

// The record of a model is what its material library and its rig file made of it too.
TEST_F(ModelLoaderTest, AModelIsParsedAgainWhenAFileBesideItChangesGoesOrComes) {
    const ModelSettings table = Item(SourceType::LibraryFile, "Table/table.obj");
    root.Write(table.path, "mtllib table.mtl\nusemtl Wood\n" + kTriangleObj);
    const std::string mtl = root.Write("Table/table.mtl", "newmtl Wood\nKd 1 0 0\n");
    const auto diffuse = [&] { return loader.BuildModelData(table)->materials.at(0).diffuseColor; };
    EXPECT_EQ(diffuse(), Float3(1, 0, 0));
    EXPECT_FALSE(IsParsedAgain(table, library));

    root.Write("Table/table.mtl", "newmtl Wood\nKd 0 1 0\n");
    // Both versions of the library have the same length, so the later time is what marks the edit.
    MakeFileNewer(mtl);
    EXPECT_TRUE(IsParsedAgain(table, library));
    EXPECT_EQ(diffuse(), Float3(0, 1, 0));
    EXPECT_FALSE(IsParsedAgain(table, library));

    // A companion file that did not exist when the record was written makes it stale by appearing,
    // and again by going away.
    const std::string rig = root.Write("Table/table.vrd", std::string(4, '\0'));
    EXPECT_TRUE(IsParsedAgain(table, library));
    EXPECT_FALSE(IsParsedAgain(table, library));
    std::filesystem::remove(rig);
    EXPECT_TRUE(IsParsedAgain(table, library));

    std::filesystem::remove(mtl);
    EXPECT_TRUE(IsParsedAgain(table, library));
    // Without its library the material keeps its name and falls back to a white diffuse colour;
    // the load itself does not fail.
    EXPECT_EQ(diffuse(), Float3(1, 1, 1));
    root.Write("Table/table.mtl", "newmtl Wood\nKd 0 0 1\n");
    EXPECT_EQ(diffuse(), Float3(0, 0, 1));

    // A record that does not say what else made it is made again.
    const std::string obj = root.Path(table.path);
    // The record carries the right size of the OBJ file, so a wrong size cannot be the reason for
    // passing it over. What it lacks is the list of companion files.
    GlobalModelCache().Write(table.path,
                             BuildUnitPlane().Serialize(uint32_t(GetFileSizeByPath(obj))));
    EXPECT_TRUE(IsParsedAgain(table, library));
}

TEST_F(ModelLoaderTest, ADamagedRecordIsAMissAndAnOldOneEmptiesTheCache) {
    CacheFile& cache = GlobalModelCache();
    std::vector<uint8_t> record = BuildUnitPlane().Serialize(kTriangleObj.size());
    cache.Write("other", record);

    // Half a record cannot be read back, which costs only that entry: the one named other
    // survives.
    cache.Write(item.path, ByteView(record).first(record.size() / 2));
    EXPECT_TRUE(IsParsedAgain());
    EXPECT_TRUE(cache.Find("other"));

    // A record begins with its version, so changing the first byte makes it one of another
    // version. That condemns the whole cache, and other goes with it; the parse then stores a
    // valid record, which the last check finds.
    record[0] = 11;
    cache.Write(item.path, record);
    EXPECT_TRUE(IsParsedAgain());
    EXPECT_FALSE(cache.Find("other"));
    EXPECT_FALSE(IsParsedAgain());
}

/// The model cache's file, holding one record of `bytes` bytes under `name`, with the stamp of
/// `version` and the time `writtenMs`: a sparse file, which takes neither memory nor disk.
void WriteLargeRecord(const std::string& name, uint32_t version, double writtenMs, size_t bytes) {
    constexpr size_t kIndexStart = 8, kNamesStart = 0x10008, kPagesStart = 0x30008;
    constexpr size_t kSlotBytes = 32, kPageBytes = 0x8000;
    // Rounds up to whole units: the 16 characters of Models/Shape.OBJ take (16 + 31) / 32 = 1
    // slot, and 768 MiB take 24576 pages of 32 KiB, which still fits in 16 bits.
    const auto units = [](size_t size, size_t unit) { return uint16_t((size + unit - 1) / unit); };
    const std::string path = MakeProductDataFolder() + "model_cache_2";
    // The file must exist before it can be resized or opened for both reading and writing.
    // Resizing then extends it without writing any data.
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    std::filesystem::resize_file(path, kPagesStart + units(bytes, kPageBytes) * kPageBytes + 4);

    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // Writes the raw bytes of the values one after another without padding, so the type of each
    // argument decides the layout. The casts in the calls below must therefore keep their widths.
    const auto put = [&](size_t offset, const auto&... values) {
        file.seekp(std::streamoff(offset));
        (file.write(reinterpret_cast<const char*>(&values), sizeof(values)), ...);
    };
    file.write("KXMPC\0\0\4", 8);
    // One index entry: four 16-bit numbers, two 32-bit sizes and two doubles, 8 + 8 + 16 = 32
    // bytes in all. Name and pages both begin at unit 0 of their areas.
    put(kIndexStart, uint16_t{0}, units(name.size(), kSlotBytes), uint16_t{0},
        units(bytes, kPageBytes), uint32_t(name.size()), uint32_t(bytes), writtenMs, writtenMs);
    file.seekp(kNamesStart);
    file.write(name.data(), std::streamsize(name.size()));
    // Of the record itself only the version and the size of its source are written. The size
    // matches the triangle file, which leaves the version or the time as the reason to reject it.
    put(kPagesStart, version, uint32_t(kTriangleObj.size()));
}

// Linux gives ru_maxrss in KiB. The peak never falls during a process, so the difference between
// two readings is how far the work between them raised it.
size_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return size_t(usage.ru_maxrss) * 1024;
}

TEST_F(ModelLoaderTest, AStaleRecordIsPassedOverUnread) {
    constexpr size_t kRecordBytes = size_t{768} << 20;
    // A record of another version empties the cache, so its file shrinks below the size of the
    // record. One written at time 0 is older than its source but of the current version, so it is
    // merely passed over and the large file stays.
    const struct {
        const char* name;
        uint32_t version;
        double writtenMs;
        bool emptiesTheCache;
    } kCases[] = {
        {"of another release", ModelData::kRecordVersion - 1, platform::GetSystemTimeMs(), true},
        {"of a file changed since", ModelData::kRecordVersion, 0, false},
    };
    for (const auto& [name, version, writtenMs, emptiesTheCache] : kCases) {
        SCOPED_TRACE(name);
        GlobalModelCache().Close();
        WriteLargeRecord(item.path, version, writtenMs, kRecordBytes);

        const size_t peak = PeakResidentBytes();
        EXPECT_TRUE(IsParsedAgain(item, library));
        // Reading the record into memory would raise the peak by about 768 MiB; the limit is an
        // eighth of that, 96 MiB.
        EXPECT_LT(PeakResidentBytes() - peak, kRecordBytes / 8);
        EXPECT_EQ(GlobalModelCache().GetFileSize() < kRecordBytes, emptiesTheCache);
    }
}

TEST_F(ModelLoaderTest, AFailureLeavesTheModelAlone) {
    const LogCapture log;
    ModelData model = BuildUnitPlane();
    EXPECT_FALSE(loader.LoadModel(Item(SourceType::ImportedFile, root.Write("a.fbx", "x")), model));
    EXPECT_FALSE(loader.LoadModel(Item(SourceType::ImportedFile, "gone.obj"), model));
    EXPECT_EQ(model, BuildUnitPlane());
    // The whole log is compared, so the .fbx file must fail without a line of its own, while the
    // missing file is named by its absolute path.
    EXPECT_EQ(log.Text(), "Failed to load model: " + root.Path("gone.obj") + '\n');
}

// What the file asks for changes once its library is there, so a later run neither keeps the
// defaults nor forgets to say that it is missing.
TEST_F(ModelLoaderTest, AMissingMaterialLibraryIsNamedOnEveryLoad) {
    const ModelSettings shelves = Item(SourceType::LibraryFile, "Shelves/shelves.obj");
    root.Write(shelves.path, "mtllib shelves_sh3d.mtl\nusemtl Wood\n" + kTriangleObj);
    const std::string line = "Material library " + root.Path("Shelves/shelves_sh3d.mtl") +
                             " left out: it cannot be found.\n";
    // The second run would print nothing about the library if the first had left a record that
    // counts as valid.
    for (int run = 0; run < 2; ++run) {
        GlobalModelCache().Close();
        const LogCapture log;
        const std::optional<ModelData> model = ModelLoader(library).BuildModelData(shelves);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->materials.at(0), ModelMaterial{.name = "Wood"});
        EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
    }

    // The name differs from the one in the OBJ file in letter case, and the library has to be
    // found nevertheless.
    root.Write("Shelves/SHELVES_sh3d.mtl", "newmtl Wood\nKd 0.5 0.25 0\n");
    const LogCapture log;
    EXPECT_EQ(loader.BuildModelData(shelves)->materials.at(0).diffuseColor, Float3(0.5f, 0.25f, 0));
    EXPECT_FALSE(log.Contains("left out"));
    // Found under another spelling, it is kept by that one.
    EXPECT_FALSE(IsParsedAgain(shelves, library));
}

// Libraries that one statement names together, one whose name has a blank, and a folder.
TEST_F(ModelLoaderTest, ReadsEachLibraryThatTheFileNames) {
    root.Write("a.mtl", "newmtl A\nKd 1 0 0\n");
    root.Write("c.mtl", "newmtl B\nKd 0 1 0\n");
    root.Write("b c.mtl", "newmtl C\nKd 0 0 1\n");
    // Writing a file below it makes d.mtl a folder: the name exists, but there is no library to
    // read.
    root.Write("d.mtl/x", "");
    const std::string obj =
        "mtllib a.mtl c.mtl\nmtllib b c.mtl\nmtllib d.mtl\nv 0 0 0\nv 1 0 0\n"
        "v 0 1 0\nusemtl A\nf 1 2 3\nusemtl B\nf 1 2 3\nusemtl C\nf 1 2 3\n";
    const LogCapture log;
    const std::optional<ModelData> model =
        loader.BuildModelData(Item(SourceType::ImportedFile, root.Write("m.obj", obj)));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->materials.size(), 3u);
    EXPECT_EQ(model->materials[0].diffuseColor, Float3(1, 0, 0));
    EXPECT_EQ(model->materials[1].diffuseColor, Float3(0, 1, 0));
    // Material C is defined only in the file with the blank in its name, so its blue shows that
    // the rest of the statement was also tried as one name.
    EXPECT_EQ(model->materials[2].diffuseColor, Float3(0, 0, 1));
    EXPECT_TRUE(
        log.Contains("Material library " + root.Path("d.mtl") + " left out: it cannot be found."))
        << log.Text();
}

// A file is weighed by its faces before its vertices are made, and what to lower is the detail of
// the file, which has no segments.
TEST_F(ModelLoaderTest, AFilePastTheBudgetIsRefusedBeforeItIsBuilt) {
    // The triangle needs three vertices and the budget holds two. Further down a budget of exactly
    // three is enough, so the limit itself is still allowed.
    loader.memoryBudget = 2 * kBytesPerBuiltVertex;
    try {
        loader.BuildModelData(item);
        ADD_FAILURE() << "built";
    } catch (const ModelTooLargeError& error) {
        EXPECT_EQ(error.neededBytes, 3 * kBytesPerBuiltVertex);
        EXPECT_TRUE(std::string_view(error.what()).ends_with("; lower the detail of its file"))
            << error.what();
    }
    // A refused load must leave no record, or a later one could be served from it.
    EXPECT_FALSE(GlobalModelCache().Find(item.path));
    loader.memoryBudget = 3 * kBytesPerBuiltVertex;
    EXPECT_EQ(loader.BuildModelData(item)->vertices.size(), 3u);
}

TEST_F(ModelLoaderTest, ReadsPackMembers) {
    const std::vector<uint8_t> record = BuildUnitPlane().Serialize();
    // The second member lacks the last 20 bytes of its record. It must give no model, just like a
    // member or a pack that does not exist.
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
    // The PDF does not exist, but the outline stored with the settings is enough to extrude from,
    // so the file is not needed.
    ModelSettings stored = Item(SourceType::FileExtrusion, "gone.pdf");
    stored.outline = SquareOutline(50);
    const ModelSettings artwork =
        Item(SourceType::FileExtrusion, root.Write("a.pdf", kRectanglePdf));
    const ModelSettings layer = Item(SourceType::LayerExtrusion);
    // A layer takes its outline from the host, and none has been supplied yet. The same settings
    // give vertices once hostOutlines is set below.
    EXPECT_EQ(VertexCount(layer), 0u);

    const std::vector<OutlineShape> outlines(kCustomPathCount, SquareOutline(50));
    loader.hostOutlines = outlines;
    for (const ModelSettings& source :
         {item, box, stored, artwork, layer, Item(SourceType::DefaultModel)}) {
        EXPECT_GT(VertexCount(source), 0u) << int(source.sourceType);
    }

    for (const SourceType type :
         {SourceType::UnitPlane, SourceType::GroupFolder, SourceType::FileExtrusion}) {
        // The array starts with one vertex, so a size of 1 afterwards shows that a source without
        // geometry of its own leaves the caller's array as it was, neither cleared nor extended.
        VertexArray vertices(1);
        loader.GetModelVertices(Item(type), vertices);
        EXPECT_EQ(vertices.size(), 1u) << int(type);
    }
}

// A gap would show as a crack in the environment background.
TEST(BuiltInModels, TheDefaultModelIsAClosedUnitSphere) {
    const ModelData model = BuildDefaultModel();
    using Position = std::array<float, 3>;
    // Edges are keyed by position and not by vertex index, since vertices at one place may have
    // different indexes. Positions must match exactly: even a rounding difference along a seam
    // would count as a gap.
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
        // In a closed surface with one winding, neighbouring triangles run along their shared edge
        // in opposite directions. So each directed edge occurs once and its reverse exists; a hole
        // lacks the reverse, and a flipped triangle repeats a direction.
        ASSERT_TRUE(count == 1 && edges.contains({edge.second, edge.first}));
    }
}

}  // namespace
}  // namespace voxtrel::test
