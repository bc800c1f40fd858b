/*
 * Runs the whole preset repair through its windows: progress, report and the question about unused
 * textures. RunAnswering queues a handler for each window, runs the dialog and returns the
 * report's text. The single test runs it three times over one library, first with an unreadable
 * preset, then with that preset removed and the question answered with no and with yes. The files
 * left on disk are the result that counts.
 */
#include "editor/relink/FixPresetsUI.h"

#include <cstdlib>

#include "editor/relink/RelinkFixture.h"
#include "foundation/files/Files.h"
#include "foundation/presets/ModelPreset.h"
#include "support/ui/UiDriver.h"
#include "ui/kx/controls/KXTextControl.h"

namespace voxtrel {
namespace {

class FixPresetsUITest : public test::RelinkFixture {
protected:
    /// Returns the report's text. An empty answer expects no question.
    std::string RunAnswering(const std::string& answer) {
        std::string report;
        // Handlers are taken in the order in which they are queued. This one, for the progress
        // window, waits while the report opens and the next handler fills in the text; only when
        // the window is enabled again may it be closed.
        ui.InNextDialog([&](KXWindow& progress) {
            EXPECT_TRUE(ui.WaitUntil([&] { return !report.empty() && progress.IsEnabled(); }));
            EXPECT_TRUE(ui.Shows("Finished Relinking."));
            ui.CloseWindow(progress);
        });
        ui.InNextDialog([&](KXWindow& window) {
            report = test::Find<KXTextControl>(window).GetText();
            ui.Screenshot(window, "relink_report");
            ui.ClickText("Close");
        });
        // Without an answer nothing is queued, so a run with an empty answer must get by without
        // the question.
        if (!answer.empty()) ui.AnswerNextDialog(answer);
        FixPresetsUI(nullptr, library, scene).DoModal();
        return report;
    }

    test::UiDriver ui;
};

TEST_F(FixPresetsUITest, RepairsTheLibraryAndTrashesOrphansOnlyWhenEveryPresetWasRead) {
    std::vector<std::string> kept;
    for (const char* name : {"Maps/wood/oak.png", "Maps/Steel.JPG", "Maps/hull.png",
                             "Materials/Environment/sky.hdr"}) {
        // No preset names the sky, but it has to survive the clean-up like the three maps in use.
        kept.push_back(root.Write(name, ""));
    }
    const std::string orphan = root.Write("Maps/orphan.png", "");
    const std::string garbage = root.Write("garbage.vxmf", "no preset");

    Scene holder;
    ASSERT_TRUE(AddMaterial(holder, {"D:/old/wood/oak.png", "maps/steel.jpg"})
                    .SavePreset(root.Path("oak.vxmf"), {}));
    Scene fleet;
    SceneModel& folder = AddModel(fleet, SourceType::GroupFolder, "");
    AddMaterial(fleet, {"C:/old/hull.png"});
    AddModel(fleet, SourceType::DefaultModel, "", &folder).materialSlots = {{fleet.materials[0]}};
    ASSERT_TRUE(SaveModelPreset(root.Path("fleet.vx3"), folder, fleet, {}, ThumbnailPlace::First));
    library.Rescan();
    // The trash lies below this folder. The variable has to be set, as a string cannot be built
    // from null.
    const std::string dataHome = std::getenv("XDG_DATA_HOME");
    MakeFolders(dataHome);

    // The orphan exists already, but while one preset cannot be read nobody can tell whether it
    // uses the file, so no question may come.
    EXPECT_NE(RunAnswering("").find("1 Broken Presets"), std::string::npos);
    EXPECT_EQ(test::ReadText(garbage), "no preset");
    SceneMaterial oak;
    ASSERT_TRUE(oak.LoadPreset(root.Path("oak.vxmf")));
    EXPECT_EQ(oak.channels[0].path, "Maps/wood/oak.png");
    EXPECT_EQ(oak.channels[1].path, "Maps/Steel.JPG");
    const ModelPreset repaired = LoadModelPreset(root.Path("fleet.vx3")).value();
    EXPECT_EQ(repaired.root->children.at(0)->materialSlots.at(0).material->channels[0].path,
              "Maps/hull.png");

    // With the unreadable preset gone, every preset can be read and the question is asked.
    platform::RemoveFile(garbage);
    EXPECT_NE(RunAnswering("NO").find("Maps/orphan.png"), std::string::npos);
    EXPECT_TRUE(FileExists(orphan));

    RunAnswering("YES");
    for (const std::string& path : kept) EXPECT_TRUE(FileExists(path)) << path;
    EXPECT_FALSE(FileExists(orphan));
    EXPECT_TRUE(FileExists(dataHome + "/Trash/files/orphan.png"));
}

}  // namespace
}  // namespace voxtrel
