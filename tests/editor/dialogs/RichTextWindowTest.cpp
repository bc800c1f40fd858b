/*
 * Opens a modal text window on a hundred-line RTF document and checks that the mouse wheel scrolls
 * it.
 */
#include "editor/dialogs/RichTextWindow.h"

#include <gtest/gtest.h>

#include "support/ui/UiDriver.h"
#include "ui/kx/controls/KXTextControl.h"

namespace voxtrel {
namespace {

TEST(RichTextWindow, ALongDocumentScrollsWithTheWheel) {
    std::string document = "{\\rtf1 ";
    for (int i = 0; i < 100; ++i) document += "line\\par ";

    test::UiDriver ui;
    ui.InNextDialog([&](KXWindow& window) {
        const KXTextControl& text = test::Find<KXTextControl>(window);
        ui.Wheel(window, -1);
        // The control itself moves up inside the window, so scrolling down makes its y negative;
        // the wait allows the movement some time.
        EXPECT_TRUE(ui.WaitUntil([&] { return text.GetPosition().y < -60; }));
        ui.ClickText("Close");
    });
    RichTextWindow(nullptr, {300, 200}, "Notes", document + "}").DoModal();
}

}  // namespace
}  // namespace voxtrel
