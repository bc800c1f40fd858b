#include "editor/relink/FixPresetsUI.h"

#include <cstdlib>

#include "editor/relink/RelinkFixture.h"
#include "foundation/files/Files.h"
#include "support/ui/UiDriver.h"
#include "ui/kx/controls/KXTextControl.h"

namespace voxtrel {
namespace {

class FixPresetsUITest : public test::RelinkFixture {
protected:
    /// Returns the report's text. An empty answer expects no question.
    std::string RunAnswering(const std::string& answer) {
        std::string report;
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
        if (!answer.empty()) ui.AnswerNextDialog(answer);
        FixPresetsUI(nullptr, library, scene).DoModal();
        return report;
    }

    test::UiDriver ui;
};

TEST_F(FixPresetsUITest, TrashesOrphansOnlyWithConsentAndWhenEveryPresetWasRead) {
    const std::string used = root.Write("Maps/used.png", "");
    const std::string orphan = root.Write("Maps/orphan.png", "");
    const std::string garbage = root.Write("garbage.vxmf", "no preset");
    Scene holder;
    ASSERT_TRUE(AddMaterial(holder, {"old/used.png"}).SavePreset(root.Path("a.vxmf"), {}));
    library.Rescan();
    const std::string dataHome = std::getenv("XDG_DATA_HOME");
    MakeFolders(dataHome);

    EXPECT_NE(RunAnswering("").find("1 Broken Presets"), std::string::npos);
    platform::RemoveFile(garbage);
    EXPECT_NE(RunAnswering("NO").find("Maps/orphan.png"), std::string::npos);
    EXPECT_TRUE(FileExists(orphan));

    RunAnswering("YES");
    EXPECT_TRUE(FileExists(used));
    EXPECT_FALSE(FileExists(orphan));
    EXPECT_TRUE(FileExists(dataHome + "/Trash/files/orphan.png"));
}

}  // namespace
}  // namespace voxtrel
