/*
 * Works the material browser as a user would, through menus, dialogs, drags and the wheel, and
 * checks the scene, the undo steps and the files that result. The tests share the fixture's scene:
 * Open starts an editing session, SaveAndClose ends it, and some tests then open a second one to
 * see what was kept. Dialog answers and scripts are queued before the command that needs them.
 * Several tests let time pass, because thumbnails are rendered and the disk is watched while the
 * window runs.
 */
#include <filesystem>

#include "editor/library/LibraryTest.h"
#include "editor/library/common/ScrollArea.h"
#include "editor/library/common/SplitPanel.h"
#include "foundation/images/PngFile.h"
#include "foundation/presets/ModelPreset.h"
#include "support/PackWriter.h"

namespace voxtrel::test {
namespace {

constexpr Color8 kRed{220, 30, 20, 255};
/// How often the browsers look at the disk.
constexpr int kDiskWatchMs = 1000;

class MaterialBrowserTest : public LibraryTest {
protected:
    SceneMaterial& AddMaterial(const std::string& name, Color8 color = kRed) {
        // The list holds shared pointers, so the returned reference stays good when later
        // materials make the list grow.
        SceneMaterial& material = *scene.materials.emplace_back(std::make_shared<SceneMaterial>());
        material.name = name;
        material.physical.diffuseColor = color;
        return material;
    }

    std::string WritePreset(const std::string& name) {
        const std::string path = WriteLibraryFile(name, "");
        SceneMaterial material;
        material.physical.diffuseColor = kRed;
        // The empty file made above is overwritten here with a real preset.
        EXPECT_TRUE(material.SavePreset(path, {}));
        return path;
    }

    void ShowPresets(const std::string& folder) {
        ui.ClickText("Presets");
        editor->GetMaterialBrowser().SelectPresetFolder(folder);
        // Callers read the items right after this, so the browser has to settle first.
        WaitUntilIdle();
    }

    /// Answers the question that follows "Delete".
    void Delete(const LibraryItem* item, const std::string& answer) {
        bool asked = false;
        // The script must be waiting before the menu command brings up the question.
        ui.InNextDialog([&](KXWindow&) {
            asked = true;
            ui.ClickText(answer);
        });
        ChooseFromMenu(item, "Delete");
        // The script refers to local variables, so this function must not return before it has
        // run; the wait also fails if no question appears.
        EXPECT_TRUE(ui.WaitUntil([&] { return asked; }));
    }
};

TEST(Grid, SpreadsItsColumnsEvenly) {
    // Three columns of 93 take 279 of 400. The remaining 121 make four gaps of 30, so each column
    // starts 123 after the one before: 30, 153, 276.
    EXPECT_EQ(GetGridColumns(400, 93), (std::vector{30, 153, 276}));
    EXPECT_EQ(GetGridColumns(229, 105).size(), 1u);
    // Two columns of 105 need 20 to spare, which 230 has and 229 does not.
    EXPECT_EQ(GetGridColumns(230, 105).size(), 2u);
    // An area narrower than one item still gets a column, so the count does not drop to zero.
    EXPECT_EQ(GetGridColumns(40, 105).size(), 1u);
}

TEST_F(MaterialBrowserTest, RendersAThumbnailOnlyForSettingsThatItHasNotSeen) {
    AddMaterial("Red");
    AddMaterial("Blue", {20, 60, 220, 255});
    AddMaterial("Chrome", {0, 0, 0, 255}).physical.reflectivity = 1;
    Open();
    const platform::Bitmap red = Items(Materials())[0]->GetThumbnail();
    ASSERT_EQ(red.width, 93);
    // Near the middle of the picture, red must be more than twice as strong as blue.
    EXPECT_GT(red.Pixel(46, 60)[0], 2 * red.Pixel(46, 60)[2]);
    EXPECT_TRUE(ShowsSomething(*editor->GetMaterialBrowser().GetMaterialThumbnail(nullptr)));
    ui.MoveTo(Items(Materials())[1]);
    Screenshot("library_scene_materials");
    SaveAndClose();

    // No worker has been started, so whatever shows is from the cache.
    scene.materials[0]->name = "Renamed";
    // A name does not alter the picture but the glossiness does, so item 0 finds its cached
    // thumbnail and item 1 has none.
    scene.materials[1]->physical.glossiness = 0.5f;
    ModelOptionsUI reopened(nullptr, libraryRoot, renderer, /*checkMissingFiles=*/false);
    reopened.LoadScene(scene);
    const auto items = FindAll<LibraryItem>(reopened.GetMaterialBrowser().GetPanel());
    EXPECT_EQ(items[0]->GetThumbnail(), red);
    EXPECT_TRUE(items[1]->GetThumbnail().IsEmpty());
}

TEST_F(MaterialBrowserTest, AThumbnailFollowsTheTextureFileThatItWasMadeOf) {
    SceneMaterial& wood = AddMaterial("Wood", {200, 200, 200, 255});
    wood.channels[0].path = "Maps/wood.png";
    wood.channels[0].enabled = true;
    const auto thumbnail = [&] { return Items(Materials())[0]->GetThumbnail(); };
    const auto isGreen = [](const platform::Bitmap& picture) {
        const uint8_t* centre = picture.Pixel(46, 60);
        return centre[1] > 2 * centre[0] && centre[1] > 2 * centre[2];
    };
    Open();
    const platform::Bitmap plain = thumbnail();
    ASSERT_EQ(plain.width, 93);
    // The texture is enabled but its file does not exist yet, so the thumbnail shows the plain
    // grey.
    EXPECT_FALSE(isGreen(plain));

    // The file comes while the window is open.
    Bitmap green(8, 8);
    for (size_t i = 0; i < green.pixels.size(); ++i) green.pixels[i] = i % 4 == 1 ? 220 : 255;
    // After both loops each pixel is (20, 220, 20, 255): the first sets green and alpha, the
    // second lowers red and blue.
    for (size_t i = 0; i < green.pixels.size(); i += 4) green.pixels[i] = green.pixels[i + 2] = 20;
    WriteLibraryFile("Maps/wood.png", BytesAsText(EncodePng(green)));
    // Nothing is clicked here; the window has to notice the new file by itself.
    EXPECT_TRUE(ui.WaitUntil([&] { return isGreen(thumbnail()); }));
    WaitUntilIdle();
    const platform::Bitmap textured = thumbnail();
    SaveAndClose();

    // Another opening finds the textured picture, and none once the file has gone again.
    for (const bool present : {true, false}) {
        // The round with the file must come first, as the removal cannot be taken back for it.
        if (!present) std::filesystem::remove(libraryRoot + "Maps/wood.png");
        ModelOptionsUI reopened(nullptr, libraryRoot, renderer, /*checkMissingFiles=*/false);
        reopened.LoadScene(scene);
        const auto items = FindAll<LibraryItem>(reopened.GetMaterialBrowser().GetPanel());
        EXPECT_EQ(items.at(0)->GetThumbnail(), present ? textured : platform::Bitmap());
    }
}

TEST_F(MaterialBrowserTest, EachCommandOnASceneMaterialIsOneUndoStep) {
    AddMaterial("Red");
    Open();
    const auto& materials = editor->GetScene().materials;
    ChooseFromMenu(Items(Materials())[0], "Duplicate");
    NameNextPreset("Rose");
    ChooseFromMenu(Items(Materials())[0], "Rename");
    ChooseFromMenu(Items(Materials())[0], "Reset");
    // The point (3, 3) in the parent's corner lies beside the items, which brings up the menu of
    // the background.
    ChooseFromMenu(Spot(Items(Materials())[0]->GetParent(), {3, 3}), "New Material");
    // The copy stands right behind its original, which has since been renamed, and the new
    // material comes last.
    EXPECT_EQ(ItemNames(Materials()), (Names{"Rose", "Red (copy)", "Default"}));
    WaitUntilIdle();
    // Reset gives the first material the settings of a new one, so their pictures match although
    // their names differ.
    EXPECT_EQ(Items(Materials())[0]->GetThumbnail(), Items(Materials())[2]->GetThumbnail());

    Delete(Items(Materials())[1], "NO");
    EXPECT_EQ(materials.size(), 3u);
    Delete(Items(Materials())[1], "YES");
    EXPECT_EQ(ItemNames(Materials()), (Names{"Rose", "Default"}));

    // Duplicate, rename, reset, new and the confirmed deletion make five; the deletion answered
    // with "NO" leaves no step.
    EXPECT_EQ(UndoAll(), 5);
    EXPECT_EQ(ItemNames(Materials()), Names{"Red"});
}

TEST_F(MaterialBrowserTest, APresetJoinsTheSceneAndIsAppliedInOneUndoStep) {
    WritePreset("Materials/Red.vxmf");
    Open();
    AddShape();
    // Saving puts the box into the shared scene, so both ways below start from the same model.
    SaveAndClose();

    const std::function<void(LibraryItem*)> ways[] = {
        [&](LibraryItem* item) { ChooseFromMenu(item, "Add to All"); },
        [&](LibraryItem* item) { ui.Drag(item, *ui.FindText("Box Model")); },
    };
    for (const auto& apply : ways) {
        // Adds the index of the way to a failure message, as both run through the same checks.
        SCOPED_TRACE(&apply - ways);
        Open();
        ShowPresets("Materials/");
        const Scene& edited = editor->GetScene();
        apply(Items(Materials()).at(0));
        ASSERT_EQ(edited.materials.size(), scene.materials.size() + 1);
        EXPECT_EQ(edited.materials.back()->name, "Red");
        EXPECT_EQ(edited.CollectModels().back()->materialSlots.at(0).material,
                  edited.materials.back());
        // Adding the material and assigning it to the model must go back together, or one undo
        // would leave half of the change.
        EXPECT_EQ(UndoAll(), 1);
        EXPECT_EQ(edited.materials.size(), scene.materials.size());
    }
}

TEST_F(MaterialBrowserTest, SavesAMaterialPresetThatLoadsBackEqual) {
    AddMaterial("Red").physical.glossiness = 0.25f;
    Open();
    NameNextPreset("Brick");
    ChooseFromMenu(Items(Materials())[0], "Save as Material Preset");

    // Pins the tag and size of the last record, so a change to the stored layout shows up here.
    EXPECT_EQ(Records("Materials/Brick.vxmf", kMaterialPresetChunks).back(),
              std::pair(800u, size_t{35712}));
    SceneMaterial loaded;
    ASSERT_TRUE(loaded.LoadPreset(libraryRoot + "Materials/Brick.vxmf"));
    EXPECT_TRUE(MaterialSettings(loaded) == *scene.materials[0]);

    WaitUntilIdle();
    const platform::Bitmap rendered = Items(Materials())[0]->GetThumbnail();
    ui.ClickText("Presets");
    ASSERT_EQ(ItemNames(Materials()), Names{"Brick"});
    // The preset was saved from this material, so it has to show the very picture that the scene
    // tab showed.
    EXPECT_EQ(Items(Materials())[0]->GetThumbnail(), rendered);
    EXPECT_TRUE(ui.Shows("Materials (1)"));
}

TEST_F(MaterialBrowserTest, SavesABevelPresetWithItsThumbnailFirst) {
    Open();
    SceneModel& model = AddShape();
    NameNextPreset("Round");
    editor->GetMaterialBrowser().SaveBevelPreset(&model);

    const auto records = Records("Bevels/Round.vxbf");
    EXPECT_EQ(records.at(0), std::pair(10u, size_t{8}));
    // The picture has 105 by 64 pixels of four bytes, 26880 bytes in all, and follows a record of
    // 8 bytes.
    EXPECT_EQ(records.at(1), std::pair(11u, size_t{105 * 64 * 4}));
    const std::optional<ModelPreset> preset = LoadModelPreset(libraryRoot + "Bevels/Round.vxbf");
    EXPECT_EQ(preset->thumbnail.width, 105);
    EXPECT_TRUE(ShowsSomething(preset->thumbnail));
    EXPECT_EQ(preset->root->parametric, model.parametric);

    ShowPresets("Bevels/");
    ChooseFromMenu(Items(Materials()).at(0), "");
    EXPECT_FALSE(ui.FindMenuItem("Apply to Selected")->enabled);
    Screenshot("library_bevels");
}

TEST_F(MaterialBrowserTest, ABadNameARefusalOrAFailedWriteChangesNoFile) {
    // From the Materials folder, a preset called "../x" would land on exactly this file.
    const std::string outside = WriteLibraryFile("x.vxmf", "outside");
    const std::string existing = WriteLibraryFile("Materials/Old.vxmf", "old");
    // Writing a file below it makes Blocked.vxmf a folder, so no preset can be written under that
    // name.
    WriteLibraryFile("Materials/Blocked.vxmf/inside", "a folder is in the way");
    AddMaterial("../x");
    Open();
    const auto save = [&] { ChooseFromMenu(Items(Materials())[0], "Save as Material Preset"); };

    // The dialog starts with the material's name, "../x". Neither Enter nor OK may accept it, so
    // the dialog has to be still open before Escape leaves it.
    ui.InNextDialog([&](KXWindow& dialog) {
        ui.Key(key::kEnter);
        ui.ClickText("OK");
        ASSERT_FALSE(dialog.IsDestroyed());
        ui.Screenshot(dialog, "library_save_dialog");
        ui.Key(key::kEscape);
    });
    save();

    NameNextPreset("Old");
    // The name is taken, so a question follows, and "NO" has to keep the old contents.
    ui.AnswerNextDialog("NO");
    save();

    NameNextPreset("Blocked");
    // Here the user agrees to replace what is there, yet the write fails and a second dialog has
    // to say so.
    ui.AnswerNextDialog("YES");
    ui.InNextDialog([&](KXWindow& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Error Writing File");
        ui.ClickText("OK");
    });
    save();

    EXPECT_EQ(ReadText(outside), "outside");
    EXPECT_EQ(ReadText(existing), "old");
    // After this chain of dialogs, the editor must accept input again.
    EXPECT_TRUE(editor->IsEnabled());
}

TEST_F(MaterialBrowserTest, DeletesExactlyTheFileThatItListed) {
    // The two names differ only in case, so the test needs a file system that keeps them apart.
    const std::string capitals = WritePreset("Materials/Gold.VXMF");
    const std::string lowerCase = WritePreset("Materials/Gold.vxmf");
    WritePack(libraryRoot + "Materials/Metals.vxpack", "m", {{"Gold.vxmf", ReadBytes(capitals)}});
    Open();

    ShowPresets("Materials/Metals/");
    ChooseFromMenu(Items(Materials()).at(0), "");
    // This entry lives inside a pack and is no file of its own, so it cannot be deleted.
    EXPECT_FALSE(ui.FindMenuItem("Delete")->enabled);
    Screenshot("library_presets");

    ShowPresets("Materials/");
    // Only the file behind the clicked item may go, not the one whose name matches but for the
    // case.
    Delete(Items(Materials()).at(0), "YES");
    EXPECT_FALSE(std::filesystem::exists(capitals));
    EXPECT_TRUE(std::filesystem::exists(lowerCase));

    // A folder that takes the file's place while the user confirms cannot be removed as a file.
    // The grid, which follows the disk, has listed the folder anew since the deletion, and waits
    // for the dialogs.
    ui.Wait(2 * kDiskWatchMs);
    ui.InNextDialog([&](KXWindow&) {
        std::filesystem::remove(lowerCase);
        WriteLibraryFile("Materials/Gold.vxmf/inside", "x");
        // Waits longer than one look at the disk, so the swap happens and is open to notice while
        // the question still stands.
        ui.Wait(1500);
        ui.ClickText("YES");
    });
    bool told = false;
    ui.InNextDialog([&](KXWindow& dialog) {
        told = dialog.GetTitle() == "Error Deleting File";
        ui.ClickText("OK");
    });
    ChooseFromMenu(Items(Materials()).at(0), "Delete");
    // The error dialog may come after the menu command has returned, and its script refers to a
    // local variable.
    EXPECT_TRUE(ui.WaitUntil([&] { return told; }));
    EXPECT_TRUE(std::filesystem::is_directory(lowerCase));
}

TEST_F(MaterialBrowserTest, DeletingTheLastPresetOfAFolderLeavesTheFolderWhereItWas) {
    WritePreset("Materials/Metals/Gold.vxmf");
    Open();
    ShowPresets("Materials/Metals/");
    ASSERT_TRUE(ui.Shows("Metals (1)"));
    Delete(Items(Materials()).at(0), "YES");
    EXPECT_EQ(ItemNames(Materials()), Names{});
    EXPECT_TRUE(ui.Shows("Metals")) << "The folder keeps its row, without a count";
    // The browser stays in the emptied folder instead of jumping to another one.
    EXPECT_EQ(editor->GetMaterialBrowser().GetCurrentPath(), "Materials/Metals/");

    ui.ClickText("Materials");
    EXPECT_FALSE(ui.Shows("Metals")) << "An empty folder elsewhere has no row";
}

TEST_F(MaterialBrowserTest, AClickedEnvironmentTakesThePlaceOfAHostLayer) {
    WriteLibraryFile("Materials/Environment/Basic_2K/A.HDR", "x");
    WriteLibraryFile("Materials/Environment/Basic_2K/B.exr", "x");
    // A layer is set beforehand so that the click has something to clear.
    scene.environment.hostLayer = 2;
    Open();
    ShowPresets("Materials/Environment/Basic_2K/");
    Screenshot("library_environments");

    // A plain click is enough here, with no menu or drag, and the capital letters of A.HDR do not
    // keep it off the list.
    ui.Click(Items(Materials()).at(1));
    EXPECT_EQ(editor->GetScene().environment.path,
              libraryRoot + "Materials/Environment/Basic_2K/B.exr");
    EXPECT_EQ(editor->GetScene().environment.hostLayer, kNoHostLayer);
    // The new path and the cleared layer belong to one step.
    EXPECT_EQ(UndoAll(), 1);
}

TEST_F(MaterialBrowserTest, ComesBackWithItsTabFolderDividerAndScrolling) {
    // Makes 26 files, enough for the list to be longer than its area, since the test has to scroll
    // it.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        WriteLibraryFile(std::string("Bevels/Many/") + letter + ".vxbf", "x");
    }
    Open();
    ShowPresets("Bevels/Many/");
    const Spot bar = Find<SplitPanelBar>(Materials());
    ui.Drag(bar, bar.Moved(-400, 0));
    // The drag asks for 400 to the left, but the first part stops shrinking at 75.
    EXPECT_EQ(editor->GetMaterialBrowser().GetSplit().firstPartSize.x, 75);
    ui.Wheel(Items(Materials())[0], -2);
    const auto offset = [&] {
        return editor->GetMaterialBrowser().GetListOffset(MaterialTab::Presets);
    };
    // Two notches of the wheel move the list by 70 each; the wait allows the scrolling some time
    // to get there.
    ASSERT_TRUE(ui.WaitUntil([&] { return offset() == -140; }));
    SaveAndClose();

    Open();
    // Neither the tab nor the folder is chosen again, so the 26 items show that both were
    // restored.
    EXPECT_EQ(Items(Materials()).size(), 26u);
    EXPECT_EQ(editor->GetMaterialBrowser().GetSplit().firstPartSize.x, 75);
    EXPECT_EQ(offset(), -140);
}

}  // namespace
}  // namespace voxtrel::test
