/*
 * Operates the relink window as a person would: adding and removing search folders, changing the
 * depth and locating a file by hand. The window works directly on the RelinkSearch it is given, so
 * the tests read the results from that object. The handler of a modal window is queued before Run,
 * which returns true for OK and false when the window is closed.
 */
#include "editor/relink/RelinkWindow.h"

#include <cstdio>

#include "editor/relink/RelinkFixture.h"
#include "foundation/files/Paths.h"
#include "support/ui/UiDriver.h"

namespace voxtrel {
namespace {

using RelinkWindowTest = test::RelinkFixture;

TEST_F(RelinkWindowTest, FindsFilesInAddedFoldersAndByHand) {
    AddModel(scene, SourceType::ImportedFile, "C:/Projects/ship.obj");
    AddMaterial(scene, {"C:/Projects/tex/hull.png", "C:/Projects/tex/deck.jpg"});
    // Two folders down, so the initial depth of 1 does not reach it.
    const std::string hull = elsewhere.Write("a/b/hull.png", "");
    const std::string picked = elsewhere.Write("boat.obj", "");

    test::UiDriver ui;
    RelinkSearch search(scene, library, {"/no/such/folder"}, 1);
    RelinkWindow window(nullptr, search);
    ui.InNextModal([&](platform::Window& surface) {
        EXPECT_TRUE(ui.Shows("2 textures & 1 model are missing"));
        ui.ChooseInNextFileDialog({elsewhere.Path()});
        ui.ClickText("Add Path");
        // Selects the folder that does not exist, for the X to remove. Only the added one may be
        // left at the end.
        ui.ClickText("/no/such/folder");
        ui.ClickText("X");

        ui.ClickText("1");
        ui.Type("2");
        ui.Key(platform::key::kEnter);
        // The new depth starts a search whose result comes later, so it has to be waited for.
        EXPECT_TRUE(ui.WaitUntil([&] { return search.textureEntries[0].foundPath == hull; }));

        ui.ClickText("ship.obj");
        // A file with another name may be chosen, though the dialog offers the missing file's
        // extension.
        ui.ChooseInNextFileDialog({picked});
        ui.ClickText("Locate");
        EXPECT_EQ(ui.LastFileDialog().filters.at(0).name, "3D Objects (*.obj)");
        ui.ClickText("deck.jpg");
        ui.Screenshot(surface, "relink_window");

        // Models are now switched off. No file choice is queued for the second Locate, and the
        // entry must still hold the file picked before.
        ui.ClickText("Relink Models");
        surface.SetClientSize({860, 500});
        ui.ClickText("ship.obj");
        ui.ClickText("Locate");
        ui.ClickText("2");
        ui.Screenshot(surface, "relink_window_large");
        ui.ClickText("OK");
    });
    EXPECT_TRUE(window.Run());
    EXPECT_EQ(search.modelEntries[0].foundPath, picked);
    EXPECT_EQ(search.GetSearchFolders(), std::vector{elsewhere.Path()});

    // The same window can be run again after it was accepted.
    ui.InNextModal([&](platform::Window& surface) { ui.CloseWindow(surface); });
    EXPECT_FALSE(window.Run());
}

/// For a person, or a script, at a real screen: a scene that misses two textures and a model, whose
/// copies lie in the folder that is printed first. Prints what the window leaves.
TEST_F(RelinkWindowTest, RunByHand) {
    SKIP_UNLESS_BY_HAND();
    AddModel(scene, SourceType::ImportedFile, "C:/Projects/ship.obj");
    AddMaterial(scene, {"C:/Projects/tex/hull.png", "C:/Projects/tex/deck.jpg"});
    for (const char* name : {"tex/hull.png", "other/hull.png", "boat.obj"})
        elsewhere.Write(name, "");
    std::printf("copies in %s\n", elsewhere.Path().c_str());
    // The window blocks from here on, so without the flush the reader might not see the folder in
    // time.
    std::fflush(stdout);

    // Both copies of hull.png lie one folder down, within this depth; deck.jpg has no copy.
    RelinkSearch search(scene, library, {}, 1);
    const bool accepted = RelinkWindow(nullptr, search).Run();
    std::printf("accepted = %d\ndepth = %g\nmissing only = %d\n", accepted, search.lookupDepth,
                search.relinkMissingOnly);
    for (const auto* entries : {&search.modelEntries, &search.textureEntries}) {
        for (const RelinkEntry& entry : *entries) {
            std::printf("%s -> %s\n", GetPathLeaf(entry.scenePath).c_str(),
                        entry.foundPath.c_str());
        }
    }
}

}  // namespace
}  // namespace voxtrel
