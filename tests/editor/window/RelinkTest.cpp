/*
 * Relinks a scene's lost files through the dialog and checks the paths, meshes, preferences and
 * thumbnail that result. The fixture attaches a model with a lost path, and the script that
 * answers the dialog is queued before the menu command or the opening of the window that brings it
 * up. Lost and new files are matched by name: both paths of the ship end in ship.obj.
 */
#include "editor/support/EditorTest.h"
#include "foundation/images/PngFile.h"

namespace voxtrel::test {
namespace {

constexpr char kLostPath[] = "C:/old/ship.obj";

/// A scene whose one model now lies outside the library.
class RelinkTest : public EditorTest {
protected:
    RelinkTest() {
        const auto ship = std::make_shared<SceneModel>(SourceType::ImportedFile);
        ship->path = kLostPath;
        scene.AttachModel(nullptr, ship);
    }

    // Queues the script and returns; the script runs when the modal opens, so button is captured
    // by value. The wait lets the search list the new path before the button is clicked.
    void FindTheShipAndClick(std::string button) {
        ui.InNextModal([this, button](platform::Window&) {
            ui.ChooseInNextFileDialog({elsewhere.Path()});
            ui.ClickText("Add Path");
            EXPECT_TRUE(ui.WaitUntil([&] { return ui.Shows(shipPath); }));
            ui.ClickText(button);
            answered = true;
        });
    }

    SceneModel& Ship() { return *editor->GetScene().models.at(0); }

    // Declared before shipPath, whose initialiser writes into it: members are initialised in this
    // order.
    TempFolder elsewhere;
    const std::string shipPath =
        elsewhere.Write("ship.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\ng hull\nf 1 2 3\n");
    bool answered = false;
};

TEST_F(RelinkTest, OkIsOneUndoStepAndCancelWritesNothing) {
    Open();
    // Cancel has to come first: the checks at the top of the second round then show that it
    // changed nothing.
    for (const std::string button : {"Cancel", "OK"}) {
        EXPECT_EQ(Ship().path, kLostPath);
        EXPECT_TRUE(editor->GetPreferences().relinkSearchFolders.empty());
        ui.ChooseInNextMenu("Relink Scene Files");
        FindTheShipAndClick(button);
        ui.ClickText("File");
        WaitUntilIdle();
    }
    EXPECT_EQ(Ship().path, shipPath);
    EXPECT_EQ(Ship().meshes.size(), 1u);
    EXPECT_EQ(editor->GetPreferences().relinkSearchFolders, std::vector{elsewhere.Path()});

    editor->UndoRedo(/*redo=*/false);
    EXPECT_EQ(Ship().path, kLostPath);
}

TEST_F(RelinkTest, IsOfferedWhenTheWindowOpensOnMissingFiles) {
    ui.AnswerNextDialog("YES");
    FindTheShipAndClick("OK");
    Open(/*checkMissingFiles=*/true);
    // The script sets answered last, so the path is not read before the button was clicked.
    ASSERT_TRUE(ui.WaitUntil([&] { return answered; }));
    EXPECT_EQ(Ship().path, shipPath);
}

// The thumbnail of a material whose texture was missing shows the texture once it is relinked,
// without the window being opened again.
TEST_F(RelinkTest, AMaterialsThumbnailFollowsItsRelinkedTexture) {
    platform::Bitmap green(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* pixel = green.Pixel(x, y);
            pixel[0] = 20, pixel[1] = 230, pixel[2] = 30, pixel[3] = 255;
        }
    }
    ASSERT_TRUE(SavePng(elsewhere.Path("leaf.png"), green));
    auto leaf = std::make_shared<SceneMaterial>();
    leaf->name = "Leaf";
    leaf->channels[0].path = "C:/old/leaf.png";
    leaf->channels[0].enabled = true;
    scene.materials.push_back(leaf);
    scene.models.at(0)->materialSlots = {{leaf}};

    Open();
    WaitUntilIdle();
    SceneMaterial& edited = *editor->GetScene().materials.at(0);
    // The pointer is kept across the relink, so greenness() sees the texture only if this same
    // bitmap is redrawn.
    const platform::Bitmap* thumbnail = editor->GetMaterialBrowser().GetMaterialThumbnail(&edited);
    ASSERT_TRUE(thumbnail && !thumbnail->IsEmpty());
    // The texture by itself would give 230 - 20 = 210; the bounds of 20 and 60 leave room for
    // shading.
    const auto greenness = [&] {
        const uint8_t* middle = thumbnail->Pixel(thumbnail->width / 2, thumbnail->height / 2);
        return int(middle[1]) - int(middle[0]);
    };
    EXPECT_LT(greenness(), 20) << "Without its texture the ball is plain";

    ui.ChooseInNextMenu("Relink Scene Files");
    FindTheShipAndClick("OK");
    ui.ClickText("File");
    WaitUntilIdle();
    EXPECT_EQ(edited.channels[0].path, elsewhere.Path("leaf.png"));
    EXPECT_TRUE(ui.WaitUntil([&] { return greenness() > 60; }, 20'000));
    Screenshot("scene_setup_relinked_thumbnail");
}

}  // namespace
}  // namespace voxtrel::test
