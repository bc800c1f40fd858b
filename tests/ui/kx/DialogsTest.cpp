/*
 * Runs the modal dialogs, from message boxes to the colour and file dialogs, and checks what they
 * return and what they leave in the bound values. A modal call blocks, so each script or answer is
 * queued first and carried out while the dialog is open. The colour tests share a fixture whose
 * picker edits one colour.
 */
#include "KXTest.h"
#include "support/TestFiles.h"
#include "ui/kx/controls/KXColorPicker.h"
#include "ui/kx/controls/KXControlFloat.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXFileDialogs.h"
#include "ui/kx/dialogs/KXInputDialog.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel::test {
namespace {

using Dialogs = KXTest;
using Buttons = KXPopupDialog::Buttons;

TEST_F(Dialogs, PopupResults) {
    // A null `click` means that the keys alone close the dialog. Escape gives 1, like NO, and
    // Enter gives 0, like YES.
    const struct {
        Buttons buttons;
        const char *click, *keys;
        int result;
    } cases[] = {
        {Buttons::Ok, "OK", "", 0},
        {Buttons::Ok, nullptr, "\x1b", 1},
        {Buttons::YesNo, "NO", "", 1},
        {Buttons::YesNo, "Don't show again", "\r", 0},
        {Buttons::YesCancelsNo, "YES (CANCEL)", "", 0},
    };
    for (const auto& [buttons, click, keys, result] : cases) {
        KXPopupDialog dialog(&window, "Confirm",
                             "Are you sure you want to cancel without saving?\nR&D", buttons,
                             /*offerDontShowAgain=*/true);
        ui.InNextDialog([&](KXWindow&) {
            ui.Screenshot(dialog, "kx-popup-dialog");
            if (click) ui.ClickText(click);
            ui.Type(keys);
        });
        EXPECT_EQ(dialog.DoModal(), result);
        // The case that ticks the box is the one that ends with Enter, so its key doubles as the
        // expected answer. For empty keys this reads the terminating zero.
        EXPECT_EQ(dialog.DontShowAgain(), *keys == '\r');
    }
}

TEST_F(Dialogs, ALongMessageWrapsInADialogThatGrowsDown) {
    std::string message;
    for (int i = 0; i < 12; ++i) message += "A sentence of the long message. ";
    const KXPopupDialog shortOne(&window, "Short", "One line.");
    KXPopupDialog dialog(&window, "Long", message);
    EXPECT_LT(dialog.GetSize().x, 600);
    // The 384 characters must wrap to several lines, so the height has to exceed that of the short
    // dialog by more than three lines of text.
    EXPECT_GT(dialog.GetSize().y, shortOne.GetSize().y + 3 * MeasureText("A", "Verdana", 11).y);
    ui.InNextDialog([&](KXWindow&) {
        ui.Screenshot(dialog, "kx-popup-long-message");
        ui.ClickText("OK");
    });
    dialog.DoModal();
}

TEST_F(Dialogs, TheInputDialogReplacesItsTextWithANameOfAnyLength) {
    KXInputDialog dialog(&window, "Rename", "Old name");
    ui.InNextDialog([&](KXWindow&) {
        ui.Screenshot(dialog, "kx-input-dialog");
        // The entry's frame stands out on the left of the box, and not on the right.
        EXPECT_EQ(ui.PixelAt(dialog, {13, 40}), (KXColor{160, 240, 252}));
        EXPECT_EQ(ui.PixelAt(dialog, {185, 40}), (KXColor{10, 11, 11}));
        EXPECT_TRUE(ui.Shows("Rename")) << "Its title labels the entry";
        // Typed without a click or a selection, so the entry must open with the focus and with its
        // old text ready to be replaced.
        ui.Type("The bevelled title of the second scene\r");
    });
    EXPECT_EQ(dialog.DoModal(), KXWindow::kAccepted);
    EXPECT_EQ(dialog.GetText(), "The bevelled title of the second scene");
}

TEST_F(Dialogs, ADialogCentresOnTheControlThatOwnsIt) {
    KXPanel swatch(&window, {400, 300}, {60, 20});
    KXWindow dialog(&swatch, {}, {100, 80}, "Dialog");
    dialog.CenterOnParent();
    // Half of the swatch's 60 by 20. Half of the dialog's 100 by 80 is then taken off to reach its
    // corner.
    const KXPoint middle = swatch.ClientToScreen({30, 10});
    EXPECT_EQ(dialog.GetPosition(), middle - KXPoint(50, 40));
}

// Opens the colour dialog from a picker bound to `color`, with the phases recorded from the start.
struct ColorDialog : KXTest {
    ColorDialog() { Watch(picker); }

    // Returns after the dialog has closed, because the click that opens it waits for that. Checks
    // placed after it see the final colour.
    void Edit(const std::function<void(KXWindow&)>& script) {
        ui.InNextDialog(script);
        ui.Click(picker);
    }
    // Relies on the hexadecimal entry being the last text box in the dialog.
    static KXTextBox& HexBox(KXWindow& dialog) { return *FindAll<KXTextBox>(dialog).back(); }

    // Must be declared before `picker`, which is given its address. The alpha starts at 128, and
    // the tests expect 255 after an edit or a cancel.
    Color8 color{255, 0, 0, 128};
    KXColorPicker picker{&window, {}, &color};
};

TEST_F(ColorDialog, HexadecimalEntry) {
    Edit([&](KXWindow& dialog) {
        EXPECT_EQ(HexBox(dialog).GetText(), "FF0000");
        ui.Screenshot(dialog, "kx-color-dialog");
        EXPECT_EQ(ui.PixelAt(dialog, {296, 150}), kBlack) << "The window's own background";
        ui.DoubleClick(HexBox(dialog));
        // The double click selects the old digits. The "z" is refused and "ff" counts as 0000FF,
        // which reaches `color` before Enter is pressed.
        ui.Type("zff");
        EXPECT_EQ(color, (Color8{0, 0, 255, 255}));
        ui.Type("\r");
    });
    EXPECT_EQ(phases.front(), 0);
    EXPECT_EQ(phases.back(), 2);
}

TEST_F(ColorDialog, AHueDragStaysOneAndCancelRestores) {
    Edit([&](KXWindow& dialog) {
        // Ends 180 pixels to the left of its start, and must go on changing the hue although the
        // pointer has left the strip.
        ui.Drag({dialog, {280, 20}}, {dialog, {100, 7 + 170}});
        EXPECT_EQ(HexBox(dialog).GetText(), "00FF00");
        ui.Click({dialog, {7, 7}});
        EXPECT_EQ(color, (Color8{255, 255, 255, 255}));
        // A number half typed must not outlive the cancelling.
        ui.Key(key::kTab);
        ui.Type("9");
        ui.CloseWindow(dialog);
    });
    EXPECT_EQ(color, (Color8{255, 0, 0, 255}));
    // Cancelling restores the red and closes the edit with phase 1, where accepting gives 2.
    EXPECT_EQ(phases.back(), 1);
}

TEST_F(ColorDialog, TabWalksTheChannels) {
    Edit([&](KXWindow& dialog) {
        // The first Tab reaches red, and the fourth wraps from blue back to it. The 4 then
        // replaces the 1, which gives 040203.
        ui.Type("\t1\t2\t3\t");
        EXPECT_TRUE(Find<KXControlFloat>(dialog).IsTyping());
        ui.Type("4\r");
        EXPECT_EQ(HexBox(dialog).GetText(), "040203");
        ui.ClickText("OK");
    });
    EXPECT_EQ(color, (Color8{4, 2, 3, 255}));
}

TEST_F(Dialogs, OpeningKeepsOnlyFilesThatExist) {
    const TempFolder folder;
    const std::string model = folder.Write("a.obj", "");
    ui.ChooseInNextFileDialog({model, folder.Path("gone.obj")});
    // The starting path is split into a folder and a file name for the dialog. Of the two paths
    // chosen, the one that is not on disk is dropped.
    EXPECT_THAT(OpenFileDialog(&window, "Import", model, "Models|*.obj;*.c4d|All|*.*", true),
                ElementsAre(model));
    EXPECT_EQ(ui.LastFileDialog().folder, folder.Path());
    EXPECT_EQ(ui.LastFileDialog().fileName, "a.obj");
    EXPECT_EQ(ui.LastFileDialog().filters.at(0).patterns, "*.obj;*.c4d");
}

TEST_F(Dialogs, ExportingAsksAboutTheFinalName) {
    const TempFolder folder;
    folder.Write("scene.obj", "precious");
    // Answers are queued in the order of the dialogs. "scene" becomes "scene.obj", which exists,
    // so a question follows; NO brings the file dialog back.
    ui.ChooseInNextFileDialog({folder.Path("scene")});
    ui.AnswerNextDialog("NO");
    ui.ChooseInNextFileDialog({folder.Path("other.OBJ")});
    // The ending is compared with its case, so ".OBJ" does not count and ".obj" is added. No such
    // file exists, so nothing is asked.
    EXPECT_EQ(ChooseObjExportPath(&window), folder.Path("other.OBJ.obj"));

    ui.ChooseInNextFileDialog({folder.Path("scene")});
    ui.AnswerNextDialog("YES");
    EXPECT_EQ(ChooseObjExportPath(&window), folder.Path("scene.obj"));
}

}  // namespace
}  // namespace voxtrel::test
