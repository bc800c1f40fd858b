/*
 * Exports the draw list to an OBJ file with its material library and preset, then reads the files
 * back and compares them with what was placed. The fixture's Export refills the draw list,
 * collects the reported percentages and may cancel; Import loads a result through the scene's own
 * loader. Other tests make the export fail, through a missing folder or through a limit on file
 * size that holds for the whole process while its guard object lives. An export that does not
 * finish must leave its folder empty.
 */
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

#include "foundation/files/Files.h"
#include "foundation/presets/ModelPreset.h"
#include "render/scene/SceneTest.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

class ObjExportTest : public SceneTest {
protected:
    // Progress ends at 100, so the default of 101 never cancels.
    ExportResult Export(const std::string& path, int cancelFrom = 101) {
        FillDrawList();
        percents.clear();
        failure.clear();
        return scene.ExportObj(
            path, request,
            [&](int32_t percent) {
                // Recorded before the decision, so after a cancelled export the last entry is the
                // percentage that stopped it.
                percents.push_back(percent);
                return percent >= cancelFrom;
            },
            &failure);
    }

    // Uses EXPECT, since ASSERT cannot return from a function that has a result; after a failed
    // load the caller still gets the data, and its own checks fail in turn.
    ModelData Import(const std::string& path) {
        ModelSettings item(SourceType::ImportedFile);
        item.path = path;
        ModelData data;
        EXPECT_TRUE(scene.GetModelLoader().LoadModel(item, data));
        return data;
    }

    SceneModel& PlaceBox(const std::string& material, Float3 halfSize = Float3(1)) {
        SceneModel& box = Make(ParametricKind::Box);
        // Without a chamfer the corners lie exactly at the half sizes, which the tests look for in
        // the file.
        box.parametric.box.chamfer = 0;
        MaterialOf(box).name = material;
        Place(box, {}, halfSize);
        return box;
    }

    TempFolder folder;
    // Built from the folder, so it must be declared after it.
    const std::string path = folder.Path("Scene.obj");
    std::vector<int32_t> percents;
    std::string failure;
};

/// Files of this process may grow no further than `bytes` while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // The write then fails, where by default the signal would end the process.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &oldAction_);
        // The hard limit stays as it was, since an unprivileged process that lowers it cannot
        // raise it again, and the destructor has to restore the old soft limit.
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes first and the signal's action second, so that the process is never under
        // the limit with the default action, which would end it.
        setrlimit(RLIMIT_FSIZE, &old_);
        sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    // A copy would restore the old state a second time, perhaps in the middle of another limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    // The word struct is needed, because sigaction is also the name of a function.
    struct sigaction oldAction_ {};
};

TEST_F(ObjExportTest, WritesGeometryMaterialsAndAPresetThatReadBack) {
    SceneModel& first = PlaceBox("Car Paint", {1, 2, 3});
    // The line break must not reach the file, where the rest of the name would be read as a
    // vertex.
    first.name = "Body\nv 9 9 9";
    MaterialOf(first).diffuseColor = {255, 0, 51};
    for (const char* name : {"Car Paint", "Car_Paint_1"}) PlaceBox(name);
    ASSERT_EQ(Export(path), ExportResult::Done);
    EXPECT_TRUE(std::ranges::is_sorted(percents));
    // The end is reported once, not again for each of the files.
    EXPECT_EQ(std::ranges::count(percents, 100), 1);

    const std::string obj = ReadText(path);
    EXPECT_TRUE(obj.starts_with("mtllib Scene.mtl\n\nv "));
    for (const char* line :
         {"\nv -1.000000 -2.000000 3.000000\n",
          "\no Body_v 9 9 9\ng unnamed_mesh\nusemtl Car_Paint\nf 1/1/1 2/2/2 3/3/3\n",
          "\no unnamed_object\n"}) {
        EXPECT_NE(obj.find(line), obj.npos) << line;
    }
    EXPECT_TRUE(ReadText(folder.Path("Scene.mtl"))
                    .starts_with("newmtl Car_Paint\nKd 1.000000 0.000000 0.200000\n"));

    std::vector<std::string> names;
    for (const ModelMaterial& material : Import(path).materials) names.push_back(material.name);
    // Spaces become underscores, and a name already in use gets a number. The second "Car Paint"
    // therefore turns into Car_Paint_1, which the third material already bears, so that one
    // becomes Car_Paint_1_1.
    EXPECT_EQ(names, (std::vector<std::string>{"Car_Paint", "Car_Paint_1", "Car_Paint_1_1"}));

    const std::optional<ModelPreset> preset = LoadModelPreset(folder.Path("Scene.vx3"));
    ASSERT_TRUE(preset && preset->root);
    EXPECT_EQ(preset->root->path, path);
    ASSERT_EQ(preset->root->materialSlots.size(), 3u);
    ASSERT_TRUE(preset->root->materialSlots[0].material);
    EXPECT_EQ(MaterialOf(*preset->root).diffuseColor, MaterialOf(first).diffuseColor);
}

TEST_F(ObjExportTest, DeformedAndMirroredInstancesReadBackAsTheyAreDrawn) {
    // The box holds a plain pointer to this folder, which must outlive the export.
    SceneModel group(SourceType::GroupFolder);
    group.symmetry[0] = true;
    PlaceBox("Default").parent = &group;
    MeshDrawState& mesh = items[0].meshes[0];
    mesh.world.SetTranslation({5, 10, 20});
    mesh.deform = {.deformEnabled = true, .taperEnabled = true, .taperAmount = 1};
    ASSERT_EQ(Export(path), ExportResult::Done);

    const ModelData data = Import(path);
    // The taper doubles x and z at one end, so the box spans 5 - 2 to 5 + 2 in x, and its mirror
    // image -7 to -3. In y it stays at 10 - 1 to 10 + 1, and in z it spans 20 - 2 to 20 + 2.
    // Multiplying by the half extent undoes the loader's scaling.
    EXPECT_LT(Length(data.boundsMin * data.halfExtent - Float3(-7, 9, 18)), 1e-3f);
    EXPECT_LT(Length(data.boundsMax * data.halfExtent - Float3(7, 11, 22)), 1e-3f);
    for (const ModelMesh& part : data.meshes) {
        for (const auto& [a, b, c] : part.groups.at(0).triangles) {
            const Float3 origin = data.vertices[a].position;
            const Float3 facing =
                Cross(data.vertices[b].position - origin, data.vertices[c].position - origin);
            // Mirroring reverses the order in which a triangle's corners run, so the export has to
            // turn it back for the face to agree with its normals.
            EXPECT_GT(Dot(facing, data.vertices[a].normal), 0);
        }
    }
}

TEST_F(ObjExportTest, WritesNothingWhenEmptyCancelledOrUnwritable) {
    EXPECT_EQ(Export(path), ExportResult::Empty);
    // An empty export still reports its end, so that a progress display can close.
    EXPECT_EQ(percents, std::vector{100});

    PlaceBox("Default");
    EXPECT_EQ(Export(path, /*cancelFrom=*/50), ExportResult::Cancelled);
    EXPECT_EQ(percents.back(), 50);

    EXPECT_EQ(Export(folder.Path("missing/Scene.obj")), ExportResult::Failed);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(failure, "The export to " + folder.Path("missing/Scene.obj") +
                           " failed: No such file or directory.");
    // Covers the cancelled export too, whose partial files must be gone.
    EXPECT_TRUE(ListFolder(folder.Path()).empty());
}

TEST_F(ObjExportTest, AFileThatCannotGrowEndsTheExportWithTheSystemsReasonAndLeavesNothing) {
    // Enough boxes to make the geometry larger than the preset, as the two limits below require.
    for (int i = 0; i < 20; ++i) PlaceBox("Default");
    ASSERT_EQ(Export(path), ExportResult::Done);
    const rlim_t objBytes = ReadText(path).size();
    const rlim_t presetBytes = ReadText(folder.Path("Scene.vx3")).size();
    ASSERT_GT(objBytes, presetBytes);
    // Otherwise the files of this successful export would hide whether a failed one cleans up.
    for (const char* name : {"Scene.obj", "Scene.mtl", "Scene.vx3"})
        std::filesystem::remove(folder.Path(name));

    // The geometry, and then the preset too, pass the limit.
    const std::pair<rlim_t, std::string> cases[] = {
        {objBytes - 1, "File too large."},
        {presetBytes - 1, "cannot write " + folder.Path("Scene.vx3") + ": File too large."},
    };
    for (const auto& [limit, reason] : cases) {
        ExportResult exported = ExportResult::Done;
        {
            // The limit ends with this block, so the checks below can report to a file of any
            // size.
            const FileSizeLimit full(limit);
            exported = Export(path);
        }
        EXPECT_EQ(exported, ExportResult::Failed);
        EXPECT_EQ(failure, "The export to " + path + " failed: " + reason);
        EXPECT_TRUE(ListFolder(folder.Path()).empty()) << limit;
    }
}

TEST_F(ObjExportTest, OnlyAnExtrusionHasAnExtrusionToWrite) {
    EXPECT_FALSE(scene.ExportExtrusionObj(Make(ParametricKind::Box), path));
    EXPECT_FALSE(FileExists(path));

    SceneModel logo(SourceType::FileExtrusion);
    logo.outline.contours = {{{{0, 0}}, {{200, 0}}, {{200, 100}}, {{0, 100}}}};
    ASSERT_TRUE(scene.ExportExtrusionObj(logo, path));
    EXPECT_TRUE(ReadText(path).starts_with("v  "));
    const ModelData data = Import(path);
    // The outline is 200 by 100. The loader scales the longer side to 2, from -1 to 1, which
    // leaves 1 for the height.
    EXPECT_NEAR(data.boundsMax.y - data.boundsMin.y, 1, 0.1f);
}

}  // namespace
}  // namespace voxtrel::test
