/*
 * Checks the folder tree against real files and packs in a temporary library: which rows it shows,
 * how it follows changes on disk, how it resolves stored paths and how it keeps favourites. Each
 * test writes its files, calls RebuildRoots() and compares the visible rows as short texts. Which
 * rows are visible depends on the selection, so tests select a path before they look at deeper
 * levels.
 */
#include <filesystem>

#include "editor/library/catalog/CatalogTest.h"

namespace voxtrel::test {
namespace {

using FolderTreeTest = CatalogTest;

/// A dot for each level, the name, and the count if there is one.
Names Rows(FolderTree& tree) {
    Names rows;
    for (const FolderNode* node : tree.ListRows()) {
        rows.push_back(std::string(node->GetDepth(), '.') + node->name);
        // A folder without items of its own gets no number, so "..Old 1" is a row two levels down
        // with one item, and ".Cars" may still lead to items further below.
        if (node->itemCount != 0) rows.back() += " " + std::to_string(node->itemCount);
    }
    return rows;
}

TEST_F(FolderTreeTest, ShowsPacksAndFoldersThatLeadToItemsAlongTheSelection) {
    // An extension counts in any case, so top.OBJ is the 1 beside Models. The hidden file is not
    // counted, and Notes has no row because it holds no model. Broken.vxpack is not a real pack
    // but keeps its row.
    AddFiles({"Models/top.OBJ", "Models/.hidden.obj", "Models/Cars/Old/t.c4d", "Models/Notes/a.txt",
              "Models/Broken.vxpack"});
    AddPack("Models/Zoo.vxpack", {"ape.vx3", "Birds/Owls/barn.vx3", "Maps/fur.png"});
    tree.RebuildRoots();
    EXPECT_EQ(Rows(tree), (Names{"Models 1", ".Broken", ".Zoo 1", ".Cars", "Favorites"}));

    // Selecting Birds opens the way down to it and shows its children. Maps stays out, since the
    // pack has nothing but a picture there.
    tree.SelectPath("Models/Zoo/Birds/", "");
    EXPECT_EQ(Rows(tree), (Names{"Models 1", ".Broken", ".Zoo 1", "..Birds", "...Owls 1", ".Cars",
                                 "Favorites"}));
    // Hides Owls below the selected Birds, which itself stays in view.
    tree.ToggleSelectionCollapsed();
    EXPECT_EQ(Rows(tree),
              (Names{"Models 1", ".Broken", ".Zoo 1", "..Birds", ".Cars", "Favorites"}));

    tree.SelectPath("Models/Cars/", "");
    // The filter changes the counts as well: Models and Zoo lose their 1. The file t.c4d still
    // counts, through the name of its folder Old, whose case does not matter.
    tree.SetFilter("old");
    EXPECT_EQ(Rows(tree), (Names{"Models", ".Broken", ".Zoo", ".Cars", "..Old 1", "Favorites"}));
}

TEST_F(FolderTreeTest, FollowsFoldersMadeAndRemovedOnDiskAlongTheSelection) {
    AddFiles({"Models/Cars/Old/t.c4d", "Models/Cars/new.obj"});
    tree.RebuildRoots();
    tree.SelectPath("Models/Cars/Old/", "");
    // Nothing has changed since the rebuild, so there is nothing to report.
    EXPECT_FALSE(tree.RefreshOpenFolders());

    // Emptied, the listed folder keeps its row, and its parent the arrow that leads to it.
    std::filesystem::remove(root.Path("Models/Cars/Old/t.c4d"));
    EXPECT_FALSE(tree.RefreshOpenFolders());
    EXPECT_EQ(Rows(tree), (Names{"Models", ".Cars 1", "..Old", "Favorites"}));
    EXPECT_TRUE(tree.GetSelected()->parent->hasVisibleChildren);

    // Vans appears beside the selected folder and Boats further up, so the refresh has to look at
    // every open level and not just at the selected one.
    AddFiles({"Models/Cars/Vans/van.obj", "Models/Boats/b.obj"});
    ASSERT_TRUE(tree.RefreshOpenFolders());
    EXPECT_EQ(tree.GetSelected()->path, "Models/Cars/Old/");
    EXPECT_EQ(Rows(tree),
              (Names{"Models", ".Boats 1", ".Cars 1", "..Old", "..Vans 1", "Favorites"}));

    // When the selected folder goes, the selection moves to its parent, which is still there.
    std::filesystem::remove_all(root.Path("Models/Cars/Old"));
    ASSERT_TRUE(tree.RefreshOpenFolders());
    EXPECT_EQ(tree.GetSelected()->path, "Models/Cars/");
    EXPECT_EQ(Rows(tree), (Names{"Models", ".Boats 1", ".Cars 1", "..Vans 1", "Favorites"}));
}

TEST_F(FolderTreeTest, TellsOfRowsAndItemsThatChangeOnDisk) {
    using Changes = std::pair<bool, bool>;  // rows, items of the selected folder
    const auto refresh = [&] {
        const FolderTree::DiskChanges changes = tree.RefreshFromDisk();
        return Changes(changes.rows, changes.items);
    };
    AddFiles({"Models/top.obj", "Models/Made/a.obj", "Models/Made/b.obj"});
    tree.RebuildRoots();
    EXPECT_EQ(Rows(tree), (Names{"Models 1", ".Made 2", "Favorites"}));
    EXPECT_EQ(refresh(), Changes(false, false));

    // Gone, then back empty a moment later, and filled after that.
    std::filesystem::remove_all(root.Path("Models/Made"));
    // Nothing was selected here, and it is the files directly in Models that count as the selected
    // folder's items. Losing Made changes the rows but not those items.
    EXPECT_EQ(refresh(), Changes(true, false));
    std::filesystem::create_directory(root.Path("Models/Made"));
    // An empty Made is reported as a change although it gets no row. The report may thus be true
    // while the visible rows stay the same, but the folder must be noticed so that filling it
    // later brings its row back.
    EXPECT_EQ(refresh(), Changes(true, false));
    EXPECT_EQ(Rows(tree), (Names{"Models 1", "Favorites"}));
    AddFiles({"Models/Made/a.obj"});
    EXPECT_EQ(refresh(), Changes(true, false));
    EXPECT_EQ(Rows(tree), (Names{"Models 1", ".Made 1", "Favorites"}));

    // The selected folder's own items, whatever their count; other files do not count.
    AddFiles({"Models/new.obj"});
    // One more file raises the count beside Models from 1 to 2, so both the rows and the items
    // change. The rename after it leaves the count at 2 and changes the items alone.
    EXPECT_EQ(refresh(), Changes(true, true));
    std::filesystem::rename(root.Path("Models/new.obj"), root.Path("Models/newer.obj"));
    EXPECT_EQ(refresh(), Changes(false, true));
    AddFiles({"Models/notes.txt"});
    EXPECT_EQ(refresh(), Changes(false, false));
}

TEST_F(FolderTreeTest, WithoutFileFiltersShowsEveryFolderAndNoPack) {
    AddFiles({"Models/Notes/a.txt", "Models/Zoo.vxpack"});
    // A link back to its own parent: reading the tree to its full depth would go round without
    // end. It is listed as one plain row.
    std::filesystem::create_directory_symlink(root.Path("Models"), root.Path("Models/Loop"));
    FolderTree plain(library);
    // The folder of this root does not exist yet, and the last check expects it to have been made
    // on disk.
    plain.AddRoot("Deep", "Not/There/Yet");
    plain.AddRoot("Models");
    plain.RebuildRoots();
    EXPECT_EQ(Rows(plain), (Names{"Deep", "Models", ".Loop", ".Notes"}));
    EXPECT_TRUE(std::filesystem::is_directory(root.Path("Not/There/Yet")));
}

TEST_F(FolderTreeTest, FindsStoredPathsAndCountsPicturesOnlyUnderTheirRoot) {
    AddFiles(
        {"Materials/Environment/Sky/a.png", "Materials/Metal/a.vxmf", "Materials/Metal/a.png"});
    FolderTree presets(library);
    presets.AddRoot("Bevels");
    presets.AddRoot("Environment", kEnvironmentFolder);
    presets.AddRoot("Materials");
    // Pictures count under the Environment root alone, while .vxmf files have no such limit. Metal
    // therefore shows 1 for a.vxmf, and its a.png is left out.
    presets.AddFileFilter(".png", "Environment");
    presets.AddFileFilter(".vxmf");
    presets.RebuildRoots();

    // What follows the last slash is taken as a file name and dropped, and backslashes work as
    // slashes. "Materials/Metal" thus leads to Materials/, as if Metal were a file. A bare name
    // without a folder leads to the first root, Bevels. The cases run on one tree, so each starts
    // from the selection that the one before it left.
    const std::pair<const char*, const char*> cases[] = {
        {"Materials/Metal/", "Materials/Metal/"},
        {"Materials\\Metal\\a.vxmf", "Materials/Metal/"},
        {"Materials/Metal", "Materials/"},
        {"Nowhere/", "Materials/"},
        {"box.parametric", "Bevels/"},
    };
    for (const auto& [path, selected] : cases) {
        presets.SelectPath(path, "");
        EXPECT_EQ(presets.GetSelected()->path, selected) << path;
    }

    presets.SelectPath("Materials/", "");
    EXPECT_EQ(Rows(presets), (Names{"Bevels", "Environment", "Materials", ".Metal 1"}));
    // This folder lies below Materials on disk, but the selection opens it under the Environment
    // root.
    presets.SelectPath("Materials/Environment/Sky/", "");
    EXPECT_EQ(Rows(presets), (Names{"Bevels", "Environment", ".Sky 1", "Materials"}));
}

TEST_F(FolderTreeTest, KeepsFavouritesInOrderAndRestoresThem) {
    const TempFolder outside;
    outside.Write("Bare/a.txt", "x");
    outside.Write("a|b/a.obj", "x");
    AddFiles({"Models/Cars/Old/t.obj"});
    AddPack("Models/Zoo.vxpack", {"Birds/owl.vx3"});
    tree.RebuildRoots();

    FolderNode& models = *tree.GetRoots().front();
    FolderNode& favorites = *tree.GetVirtualRoots().front();
    for (const char* path : {"Models/Cars/Old/", "Models/Zoo/Birds/", "Models/Zoo/"}) {
        EXPECT_TRUE(tree.AddExternalFolder(favorites, *models.FindPath(path)));
    }
    EXPECT_TRUE(tree.AddExternalFolder(favorites, MakeDiskFolder(outside.Path("Bare/"))));
    // Refused because that path is already a favourite, even though it comes in a new node. The
    // next one is refused for the | in its name, which separates the paths in the stored text.
    EXPECT_FALSE(tree.AddExternalFolder(favorites, MakeDiskFolder(root.Path("Models/Cars/Old/"))));
    EXPECT_FALSE(tree.AddExternalFolder(favorites, MakeDiskFolder(outside.Path("a|b/"))));

    const std::string stored = tree.GetExternalFolders(kFavoritesRoot);
    // Stored in the order in which they were added. The rows below show the pack Zoo first and
    // then the folders from the newest to the oldest: Bare, Birds, Old.
    EXPECT_EQ(stored, "Models/Cars/Old/|Models/Zoo/Birds/|Models/Zoo/|" + outside.Path("Bare/|"));

    FolderTree restored(library);
    restored.AddRoot(kModelsRoot);
    restored.AddVirtualRoot(kFavoritesRoot);
    restored.AddFileFilter(".obj");
    restored.AddFileFilter(".vx3");
    // Adds a folder that does not exist. It must not get a row or keep the others from being
    // restored.
    restored.SetExternalFolders(kFavoritesRoot, stored + "Models/Gone/");
    restored.RebuildRoots();
    for (FolderTree* each : {&tree, &restored}) {
        // Cars/Old can be reached under Models and under Favorites. The second argument says which
        // root is meant, and the parent's name shows that it was followed.
        each->SelectPath("Models/Cars/Old/", kFavoritesRoot);
        EXPECT_EQ(each->GetSelected()->parent->name, kFavoritesRoot);
        EXPECT_EQ(Rows(*each),
                  (Names{"Models", "Favorites", ".Zoo", ".Bare", ".Birds 1", ".Old 1"}));
    }

    // Takes out one favourite and leaves the others in their stored order.
    tree.RemoveExternalFolder(*favorites.FindChild("Bare"));
    EXPECT_EQ(tree.GetExternalFolders(kFavoritesRoot),
              "Models/Cars/Old/|Models/Zoo/Birds/|Models/Zoo/|");
}

}  // namespace
}  // namespace voxtrel::test
