/*
 * Shows the about window and checks its version text, the licenses dialog that it opens, and which
 * click closes it.
 */
#include "editor/dialogs/VoxtrelAbout.h"

#include <gtest/gtest.h>

#include "support/ui/UiDriver.h"

namespace voxtrel::test {
namespace {

TEST(VoxtrelAboutTest, OpensTheLicensesAndClosesAtAClickOnTheLogo) {
    UiDriver ui;
    VoxtrelAbout about(nullptr);
    about.Show(true);
    EXPECT_TRUE(ui.Shows("Voxtrel 2.2.2"));
    ui.Screenshot(about, "dialog-about");

    // The script has to be queued before the click that opens the licenses.
    ui.InNextDialog([&](KXWindow& licenses) {
        EXPECT_EQ(licenses.GetTitle(), "Third-Party Licenses");
        ui.Screenshot(licenses, "dialog-licenses");
        ui.ClickText("Close");
    });
    ui.ClickText("Third-Party Licenses");
    // This point lies off the logo and leaves the window open; the one at height 100 closes it.
    ui.Click({about, KXPoint(200, 325)});
    EXPECT_FALSE(about.IsDestroyed());
    ui.Click({about, KXPoint(200, 100)});
    EXPECT_TRUE(about.IsDestroyed());
}

}  // namespace
}  // namespace voxtrel::test
