/*
 * Checks how a search finds copies of missing files and which paths it writes back. A search looks
 * through its folders and the library as soon as it is constructed, and lists one entry for each
 * file in question; ApplyFoundPaths then changes the scene. The settings in between decide what is
 * listed and what is written.
 */
#include "editor/relink/RelinkSearch.h"

#include <filesystem>

#include "editor/relink/RelinkFixture.h"

namespace voxtrel {
namespace {

using RelinkSearchTest = test::RelinkFixture;

TEST_F(RelinkSearchTest, TakesTheCopyWhoseFoldersMatchBest) {
    for (const char* name : {"x/other/w.png", "x/tex/w.png", "B/tie.png", "a/TIE.png"}) {
        elsewhere.Write(name, "");
    }
    // A loop, so that the case with a depth of 1e9 ends only if links are not followed for ever.
    std::filesystem::create_directory_symlink(elsewhere.Path(), elsewhere.Path("x/loop"));
    // x/tex/w.png lies two folders down: depths 5 and 1e9 reach it, while 1.9 and 0 do not. It is
    // preferred to x/other/w.png because the stored path also has tex as its last folder.
    const struct {
        const char* stored;
        float depth;
        const char* found;
    } cases[] = {
        {"C:\\a\\tex\\w.png", 5, "x/tex/w.png"}, {"/a/tex/w.png", 1e9f, "x/tex/w.png"},
        {"/a/tex/w.png", 1.9f, nullptr},         {"/a/tex/w.png", 0, nullptr},
        {"/gone/tie.png", 1, "B/tie.png"},       {"/gone/a/tie.png", 1, "a/tie.png"},
    };
    for (const auto& c : cases) {
        scene.environment.path = c.stored;
        const RelinkSearch search(scene, library, {elsewhere.Path()}, c.depth);
        ASSERT_EQ(search.textureEntries.size(), 1u);
        EXPECT_EQ(search.textureEntries[0].foundPath, c.found ? elsewhere.Path(c.found) : "")
            << c.stored << " at depth " << c.depth;
    }
}

TEST_F(RelinkSearchTest, ListsOnlyFilesAndWritesOnlyWhatIsSwitchedOn) {
    SceneModel& folder = AddModel(scene, SourceType::GroupFolder, "gone");
    SceneModel& ship = AddModel(scene, SourceType::ImportedFile, "/gone/ship.obj", &folder);
    // Neither these three nor the group folder above are listed, whatever their paths say. The
    // ship is the only model entry.
    AddModel(scene, SourceType::FileExtrusion, "/gone/logo.pdf");
    AddModel(scene, SourceType::DefaultModel, "Default Model.default");
    AddModel(scene, SourceType::LibraryFile, "Models/Gone.vxpack>a.obj");
    SceneMaterial& material = AddMaterial(scene, {"/gone/w.png", "Custom Layer 3"});
    material.channels[1].hostLayer = 2;
    root.Write("Models/ship.obj", "");
    root.Write("w.png", "");

    // No folders are given, yet both files are found, because the library is searched as well.
    RelinkSearch search(scene, library, {}, 5);
    EXPECT_EQ(search.modelEntries.size(), 1u);
    EXPECT_EQ(search.textureEntries.size(), 1u);
    // Switched off after the search: the entry remains, and only the writing passes it over.
    search.relinkMaterials = false;
    search.ApplyFoundPaths();
    EXPECT_EQ(ship.path, root.Path("Models/ship.obj"));
    EXPECT_TRUE(ship.changed);
    EXPECT_EQ(material.channels[0].path, "/gone/w.png");
    EXPECT_FALSE(material.changed);
}

TEST_F(RelinkSearchTest, ExistingFilesAreListedOnRequestUnlessTheirFolderIsSearched) {
    root.Write("inside.png", "");
    root.Write("copied.png", "");
    AddMaterial(
        scene, {"inside.png", elsewhere.Write("copied.png", ""), elsewhere.Write("alone.png", "")});
    RelinkSearch search(scene, library, {}, 5);
    EXPECT_FALSE(search.HasEntries());

    search.relinkMissingOnly = false;
    // Gathering twice must not list anything twice.
    search.GatherEntries();
    search.GatherEntries();
    ASSERT_EQ(search.textureEntries.size(), 2u);
    // inside.png is not listed because it already lies in the library. copied.png gets the
    // library's copy, and alone.png has no other copy to offer.
    EXPECT_EQ(search.textureEntries[0].foundPath, root.Path("copied.png"));
    EXPECT_EQ(search.textureEntries[1].foundPath, "");
}

}  // namespace
}  // namespace voxtrel
