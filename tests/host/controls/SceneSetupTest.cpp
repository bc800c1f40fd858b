#include <gmock/gmock.h>

#include "foundation/log/Log.h"
#include "host/params/ParamIds.h"
#include "host/road/EffectTest.h"
#include "platform/window/IdleReport.h"
#include "support/TestFiles.h"
#include "support/ui/UiDriver.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel::test {
namespace {

using ::testing::HasSubstr;

constexpr char kCheckDone[] = "Relink Check: ";

/// Scene Setup as the host's button opens it, with somebody in front of it.
class SceneSetupTest : public EffectTest {
protected:
    /// The script for the next Scene Setup window: it lets the window do what it does as it
    /// opens, and closes it unchanged. Scripts for what the window asks follow it.
    void CloseNextSceneSetup() {
        ui_.InNextDialog([&](KXWindow& window) {
            WaitUntilIdle();
            ui_.CloseWindow(window);
        });
    }

    void PressSceneSetup() {
        EXPECT_EQ(host_.Press(host_.FirstInstance(), ParamId::SceneInterface).Message(), "");
    }

    /// Until the windows have nothing in hand, such as the check for missing files that Scene
    /// Setup starts soon after it opens.
    void WaitUntilIdle() {
        const std::string question = folder_.Write("idle", "1");
        const platform::IdleReport report(question);
        EXPECT_TRUE(ui_.WaitUntil([&] { return ReadText(question) == "idle 1\n"; }));
    }

    UiDriver ui_;
    const TempFolder folder_;
};

// A state that has never been checked, as that of a project written by hand, is checked for
// missing files when Scene Setup first opens it, and is not asked about again.
TEST_F(SceneSetupTest, ChecksANewStateForMissingFilesOnItsFirstOpeningOnly) {
    Open(R"({"scene": {"models": [{"file": "gone.obj"}]}})");
    {
        const LogCapture log;
        CloseNextSceneSetup();
        ui_.InNextDialog([&](KXWindow& question) {
            EXPECT_THAT(dynamic_cast<KXPopupDialog&>(question).GetMessage(),
                        HasSubstr("Missing: gone.obj."));
            ui_.ClickText("NO");
        });
        PressSceneSetup();
        EXPECT_TRUE(log.Contains(kCheckDone));
    }

    // A question without a script would fail the test.
    const LogCapture log;
    CloseNextSceneSetup();
    PressSceneSetup();
    EXPECT_FALSE(log.Contains(kCheckDone));
}

}  // namespace
}  // namespace voxtrel::test
