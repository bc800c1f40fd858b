/*
 * Runs the catalogue scans over files that the tests write into a temporary library, and compares
 * the paths that come back. ScanModelFolder and ScanPresetFolder take one folder, while
 * SearchModels walks the whole tree, so its test sets the favourites, rebuilds the roots and sets
 * the filter before it searches. An entry inside a pack is written as the pack's path, '>' and the
 * path within it.
 */
#include <filesystem>

#include "editor/library/catalog/CatalogTest.h"
#include "editor/library/catalog/PresetScan.h"
#include "foundation/scene/SceneMaterial.h"

namespace voxtrel::test {
namespace {

using ScanTest = CatalogTest;

Names References(const std::vector<LibraryModel>& models) {
    Names references;
    for (const LibraryModel& model : models) references.push_back(model.GetReference());
    return references;
}

TEST_F(ScanTest, APresetHidesTheModelFileBesideIt) {
    AddFiles({"Models/chair.obj", "Models/Chair.VX3", "Models/desk.c4d", "Models/desk.mtl"});
    const LibraryFolder folder = MakeDiskFolder("Models/");
    // Names are matched without regard to case, so Chair.VX3 hides chair.obj. The .mtl is no model
    // and is missing from the count of 3 below as well.
    EXPECT_EQ(References(ScanModelFolder(library, folder, /*showOriginals=*/false)),
              (Names{"Models/Chair.VX3", "Models/desk.c4d"}));
    EXPECT_EQ(ScanModelFolder(library, folder, /*showOriginals=*/true).size(), 3u);
}

TEST_F(ScanTest, ASearchFindsEachFileOnceInFoldersPacksAndFavourites) {
    const TempFolder outside;
    outside.Write("Wheelchair.obj", "x");
    AddFiles({"Models/chair.obj", "Models/Home/Chair2.obj", "Models/Home/desk.obj",
              "Models/Chairs/stool.obj"});
    AddPack("Models/A.vxpack", {"In/chair.vx3", "In/chair2.obj"});
    AddPack("Models/Home/B.vxpack", {"In/chair.vx3"});
    // The link leads back to its own ancestor, so a walk that followed it would meet the same
    // files again under longer paths.
    std::filesystem::create_directory_symlink(root.Path("Models"), root.Path("Models/Home/Loop"));
    // Two favourites repeat places that the library's own folders already cover; the outside
    // folder adds one new file.
    tree.SetExternalFolders(kFavoritesRoot, "Models/Home/|Models/A/In/|" + outside.Path());
    tree.RebuildRoots();
    tree.SetFilter("chair");

    Names found = References(SearchModels(library, tree, /*showOriginals=*/false));
    std::ranges::sort(found);
    // stool.obj is absent because a match in the folder name does not count, and so is the .obj
    // inside pack A.
    EXPECT_EQ(found, (Names{outside.Path("Wheelchair.obj"), "Models/A.vxpack>In/chair.vx3",
                            "Models/Home/B.vxpack>In/chair.vx3", "Models/Home/Chair2.obj",
                            "Models/chair.obj"}));
}

TEST_F(ScanTest, TheFolderDecidesWhichPresetsAreListed) {
    const std::vector<uint8_t> bare{'V', 'X', 'P', 2};
    for (const std::string folder : {"Materials/", "Bevels/", "Materials/Environment/"}) {
        root.Write(folder + "Gold.VXMF", bare);
        // This one has a preset's extension but starts with VXS instead of VXP, so its content
        // keeps it out of the lists.
        root.Write(folder + "scene.vxmf", "VXS\4");
        AddFiles({folder + "round.vxbf", folder + "sky.HDR"});
    }
    // Zinc lies at the pack's root and must not turn up in a scan of In/.
    WritePack(root.Path("Materials/P.vxpack"), "p", {{"In/Tin.vxmf", bare}, {"Zinc.vxmf", bare}});

    const std::pair<LibraryFolder, std::string> cases[] = {
        {MakeDiskFolder("Materials/"), "Materials/Gold.VXMF"},
        {MakeDiskFolder("Bevels/"), "Bevels/round.vxbf"},
        {MakeDiskFolder("Materials/Environment/"), "Materials/Environment/sky.HDR"},
        {{"In", "Materials/P/In/", "Materials/P.vxpack"}, "Materials/P.vxpack>In/Tin.vxmf"},
    };
    for (const auto& [folder, path] : cases) {
        const std::vector<PresetFile> files = ScanPresetFolder(library, folder);
        ASSERT_EQ(files.size(), 1u) << folder.path;
        EXPECT_EQ(files[0].path, root.Path(path));
        EXPECT_EQ(files[0].isPacked, folder.IsPacked());
    }

    const auto gold = ScanPresetFolder(library, MakeDiskFolder("Materials/"))[0].material;
    // The file holds four header bytes and no name, so the name comes from the file's stem and the
    // shader stays at its default.
    EXPECT_EQ(gold->name, "Gold");
    EXPECT_EQ(gold->shaderType, ShaderType::Standard);
}

TEST(PresetName, MustStayInItsFolder) {
    for (const char* name : {"", ".x", "../x", "a/b", "a\\b", "a\tb"}) {
        EXPECT_FALSE(IsValidPresetName(name)) << name;
    }
    // A dot or space inside the name and letters beyond ASCII are fine.
    for (const char* name : {"Gold 2.1", "Grün"}) EXPECT_TRUE(IsValidPresetName(name)) << name;
}

}  // namespace
}  // namespace voxtrel::test
