/*
 * Checks how LibraryPaths turns stored paths into absolute ones and back, how it finds files that
 * have moved, and how numbered files form a sequence. Apart from the first test, which handles
 * path text alone, the tests write real files into the fixture's temporary root. The library knows
 * that tree from a scan, so the relink tests write their files first, then call Rescan, and only
 * then ask.
 */
#include <gmock/gmock.h>

#include "foundation/scene/SceneModel.h"
#include "models/LibraryFixture.h"
#include "models/ModelSequence.h"

namespace voxtrel::test {
namespace {

using LibraryPathsTest = LibraryFixture;
using ModelSequenceTest = LibraryFixture;

TEST(LibraryPaths, ConvertsBetweenStoredAndAbsolutePaths) {
    LibraryPaths library;
    library.SetRoot("C:\\Users\\A\\Lib");
    EXPECT_EQ(library.GetAbsolutePath("Models\\Car.obj"), "C:/Users/A/Lib/Models/Car.obj");
    EXPECT_EQ(library.GetAbsolutePath("D:\\Other//Car.obj"), "D:/Other/Car.obj");
    EXPECT_EQ(library.GetRelativePath("C:/Users/A/Lib/Models/Car.obj"), "Models/Car.obj");
    // These stay as they are: the root itself leaves nothing to store, Library merely begins with
    // the same letters as Lib, and the last is on another drive.
    for (const char* path : {"C:/Users/A/Lib/", "C:/Users/A/Library/Car.obj", "D:/Car.obj"}) {
        EXPECT_EQ(library.GetRelativePath(path), path);
    }
}

TEST_F(LibraryPathsTest, ScansDepthFirstAndSurvivesLinkCycles) {
    for (const char* file : {".hidden/x", "a/deep/x", "b/x"}) root.Write(file, "x");
    // The link leads from a/up back to the root, so a scan that followed it would go round without
    // end. The expected list has no entry for it.
    std::filesystem::create_directory_symlink(root.Path(), root.Path("a/up"));

    std::vector<std::string> folders;
    ScanLibraryFolders(root.Path(), folders);
    EXPECT_THAT(folders, ::testing::ElementsAre(root.Path(), root.Path(".hidden/"), root.Path("a/"),
                                                root.Path("a/deep/"), root.Path("b/")));
}

TEST_F(LibraryPathsTest, RelinksByTheLongestMatchingEnd) {
    for (const char* file : {"Car.obj", "Models/Cars/Car.obj", "Models/Boats/Boat.obj",
                             "Old/Library/Models/Cars/Car.obj"}) {
        root.Write(file, "x");
    }
    library.Rescan();
    library.RememberRelink("Ship.obj", root.Path("Models/Boats/Boat.obj"));

    const struct {
        std::string stored, relinked;
        bool found;
    } cases[] = {
        {"", "", true},
        {root.Path("Car.obj"), "Car.obj", true},
        {"CAR.obj", "CAR.obj", true},  // There in other letter case.
        {"E:/Old/Library/Models/Cars/Car.obj", "Models/Cars/Car.obj", true},
        {"E:\\Stuff\\Boat.obj", "Models/Boats/Boat.obj", true},
        {"Gone/Cars/Car.obj", "Models/Cars/Car.obj", true},
        {"E:/Gone/MODELS/boats/boat.OBJ", "MODELS/boats/boat.OBJ", true},
        {"Ship.obj", "Models/Boats/Boat.obj", true},
        {"E:\\a\\b\\c\\Plane.obj", "E:/a/b/c/Plane.obj", false},
        {root.Path("Gone/Plane.obj"), "Gone/Plane.obj", false},
    };
    // RelinkPath rewrites its argument, hence the copy of each case. It does so on a miss too:
    // E:\a\b\c\Plane.obj comes back with forward slashes, and a path under the root comes back
    // relative to it.
    for (auto [path, relinked, found] : cases) {
        EXPECT_EQ(library.RelinkPath(path), found) << relinked;
        EXPECT_EQ(path, relinked);
    }

    // No Rescan follows this write, yet the path that missed above must now be found, so an
    // earlier miss may not be held against it.
    root.Write("Models/Plane.obj", "x");
    std::string missedBefore = "E:\\a\\b\\c\\Plane.obj";
    EXPECT_TRUE(library.RelinkPath(missedBefore));
    EXPECT_EQ(missedBefore, "Models/Plane.obj");
}

TEST_F(LibraryPathsTest, RelinksAModelAndAllItsTextures) {
    root.Write("Packs/Cars.vxpack", "x");
    root.Write("Maps/paint.png", "x");
    library.Rescan();

    const auto material = std::make_shared<SceneMaterial>();
    material->channels[0].path = "lost.png";
    material->channels[1].path = "E:/paint.png";
    material->displacement.channel.path = "lost.png";
    SceneModel model(SourceType::LibraryFile);
    model.path = "E:/Cars.vxpack>Models/Car.obj";
    // The empty slot comes first, so the walk over the slots has to get past one without a
    // material.
    model.materialSlots = {{}, {material}};

    // The lost texture makes the result false, but does not stop the rest from being relinked. In
    // the model's path only the part before > is looked up; the member name after it is kept.
    EXPECT_FALSE(library.RelinkModelFiles(model));
    EXPECT_EQ(model.path, "Packs/Cars.vxpack>Models/Car.obj");
    EXPECT_EQ(material->channels[1].path, "Maps/paint.png");

    material->channels[0].hostLayer = 2;
    const TempFolder download;
    const std::string besidePreset = download.Write("Meshes/Car.obj", "x");
    model.path = "E:/Car.obj";
    // The library holds no Car.obj, so the match comes from the folder of the preset file. Being
    // outside the library, it is stored as an absolute path.
    ReferencedFiles referenced(download.Path("Car.vx3"));
    EXPECT_TRUE(library.RelinkModelFiles(model, &referenced));
    EXPECT_EQ(model.path, besidePreset);
}

TEST_F(ModelSequenceTest, NamesFrames) {
    // The number directly before the extension counts, and its zero padding is kept: 0009 plus 1
    // gives 0010. A start of 2147483647 may still count on past the signed 32-bit range, but
    // 2147483648 is too large to be a start, and the digit in Take2 belongs to a folder; both
    // paths come back as stored.
    const std::tuple<std::string, uint32_t, std::string> cases[] = {
        {"Frame0009.obj", 1, root.Path("Frame0010.obj")},
        {"shot_7.OBJ", 5, root.Path("shot_12.obj")},
        {"2147483647.obj", 1, root.Path("2147483648.obj")},
        {"2147483648.obj", 1, "2147483648.obj"},
        {"Take2/cube.obj", 3, "Take2/cube.obj"},
    };
    for (const auto& [path, offset, expected] : cases) {
        const SequenceInfo info = GetSequenceInfo(Item(SourceType::Sequence, path), library);
        EXPECT_EQ(FormatSequenceFramePath(info, offset), expected);
    }
}

TEST_F(ModelSequenceTest, CountsUpToTheFirstGap) {
    for (const char* file : {"f11.OBJ", "f12.OBJ", "f14.OBJ", "cube.obj"}) root.Write(file, "x");
    // The first frame counts although f10 was not written. Then f11 and f12 are there and f13 is
    // not, which makes three; f14 lies behind the gap.
    EXPECT_EQ(CountSequenceFrames(Item(SourceType::Sequence, "f10.OBJ"), library), 3);
    EXPECT_EQ(CountSequenceFrames(Item(SourceType::Sequence, "cube.obj"), library), 1);
}

}  // namespace
}  // namespace voxtrel::test
