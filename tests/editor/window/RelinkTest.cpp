#include "editor/support/EditorTest.h"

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

    TempFolder elsewhere;
    const std::string shipPath =
        elsewhere.Write("ship.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\ng hull\nf 1 2 3\n");
    bool answered = false;
};

TEST_F(RelinkTest, OkIsOneUndoStepAndCancelWritesNothing) {
    Open();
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
    ASSERT_TRUE(ui.WaitUntil([&] { return answered; }));
    EXPECT_EQ(Ship().path, shipPath);
}

}  // namespace
}  // namespace voxtrel::test
