/*
 * Types, pastes, composes and drags in the text box and the number control and compares the
 * resulting text or value. Both fixtures create their control in the shared window, and the text
 * box is clicked at once so that keys reach it. Tables of cases reuse one control, so each row
 * starts with what the row before left behind.
 */
#include "platform/window/Desktop.h"
#include "ui/kxsdk/KxsdkTest.h"
#include "ui/kxsdk/controls/FloatControl.h"

namespace voxtrel::kxsdk::ui {
namespace {

class KxsdkInputBox : public KxsdkTest {
protected:
    KxsdkInputBox() {
        box.Create(root, {10, 10, 120, 22});
        driver.Click(At(inside));
    }

    void Shortcut(int letter) { driver.Key(letter, {key::kControl}); }

    InputBox box;
    InputInsidePanel& inside = box.GetInside();
};

TEST_F(KxsdkInputBox, SelectsWithKeysAndMouse) {
    driver.Type("abcdef");
    driver.Key(key::kLeft);
    // Selects back from 5 to 0, and the next key moves the free end to 1. The cut therefore takes
    // "bcde".
    driver.Key(key::kHome, {key::kShift});
    driver.Key(key::kRight, {key::kShift});
    Shortcut('X');
    EXPECT_EQ(box.GetText(), "af");
    driver.Key(key::kEnd);
    Shortcut('V');
    EXPECT_EQ(box.GetText(), "afbcde");

    // Starts behind the text and ends outside the box, which still selects everything down to the
    // first character.
    driver.Drag(At(inside, 100, 5), At(inside, -30, 60));
    EXPECT_EQ(inside.GetSelectedText(), "afbcde");
    driver.Type("x\U0001F600");
    // One backspace removes the whole emoji, although it takes several code units.
    driver.Key(key::kBackspace);
    EXPECT_EQ(box.GetText(), "x");
}

// Every typed letter is a step, and 19 are kept, so undo stops at 25 - 19 = 6 letters.
TEST_F(KxsdkInputBox, KeepsNineteenEarlierTexts) {
    driver.Type(std::string(25, 'a'));
    for (int i = 0; i < 22; ++i) Shortcut('Z');
    EXPECT_EQ(box.GetText().size(), 6u);
    driver.Key('Z', {key::kControl, key::kShift});
    driver.Type("b");
    // Typing after an undo discards the steps ahead, so this redo changes nothing.
    driver.Key('Z', {key::kControl, key::kShift});
    EXPECT_EQ(box.GetText(), "aaaaaaab");
    // Two steps lead back to the oldest text, and the other three have no effect.
    for (int i = 0; i < 5; ++i) Shortcut('Z');
    EXPECT_EQ(box.GetText(), "aaaaaa");
}

TEST_F(KxsdkInputBox, AdmitsWhatItsModeAllows) {
    using enum InputInsidePanel::InputMode;
    const struct {
        InputInsidePanel::InputMode mode;
        size_t maxLength;
        const char *pasted, *expected;
    } cases[] = {
        {AnyText, 9, "a\r\nb", "ab"}, {AnyText, 2, "abc", "ab"},      {Decimal, 9, "12a", ""},
        {Decimal, 9, "120", "120"},   {Hexadecimal, 9, "fF0", "fF0"}, {Hexadecimal, 9, "fg", ""},
    };
    for (const auto& c : cases) {
        inside.inputMode = c.mode;
        inside.maxLength = c.maxLength;
        platform::SetClipboardText(c.pasted);
        Shortcut('A');
        // The paste replaces the selection even when the mode refuses the text. That is why "12a"
        // leaves an empty box and not the "ab" of the case before.
        Shortcut('V');
        EXPECT_EQ(box.GetText(), c.expected) << c.pasted;
    }
}

TEST_F(KxsdkInputBox, MaskedTextIsNeitherShownNorCopied) {
    inside.masked = true;
    platform::SetClipboardText("before");
    driver.Type("pin");
    EXPECT_TRUE(driver.Shows("●●●"));
    Shortcut('A');
    Shortcut('X');
    EXPECT_EQ(platform::ClipboardText(), "before");

    // Queued before the right click, which opens the menu.
    driver.ChooseInNextMenu("Delete");
    driver.RightClick(At(inside));
    EXPECT_FALSE(driver.FindMenuItem("Copy")->enabled);
    EXPECT_EQ(box.GetText(), "");
}

TEST_F(KxsdkInputBox, ComposesInPlaceAndScrollsToTheCaret) {
    driver.Type("[]");
    driver.Key(key::kLeft);
    // Subscribed after the typing, so the log shows that a whole composition reports one change,
    // at its commit.
    Log(box, event_id::value_changed, "changed");
    driver.ComposeText("k");
    driver.ComposeText("か");
    EXPECT_EQ(box.GetText(), "[か]");
    driver.ComposeText("", "日本");
    EXPECT_EQ(box.GetText(), "[日本]");
    EXPECT_EQ(TakeLog(), "changed ");

    driver.Type(std::string(30, 'w'));
    // The inner panel grows with its text and slides left to keep the caret visible.
    EXPECT_LT(inside.GetRect().x, 0);
    driver.Key(key::kHome);
    EXPECT_EQ(inside.GetRect().x, 0);
}

class KxsdkFloat : public KxsdkTest {
protected:
    KxsdkFloat() {
        control.Create(root, {50, 50, 60, 20});
        control.minimum = 0;
        control.maximum = 100;
        control.BindValue(&value);
    }

    float value = 10;
    FloatControl control;
};

TEST_F(KxsdkFloat, TakesTypedNumbers) {
    const struct {
        const char* typed;
        int endKey;
        bool wrap;
        float expected;
    } cases[] = {
        {"1,5", key::kEnter, false, 1.5f}, {" +12ab", key::kEnter, false, 12},
        {"ab", key::kEnter, false, 12},    {"1e99", key::kEnter, false, 12},
        {"7", key::kEscape, false, 12},    {"250", key::kEnter, false, 100},
        {"250", key::kEnter, true, 0},     {"nan", key::kEnter, true, 100},
    };
    for (const auto& c : cases) {
        control.wrap = c.wrap;
        driver.Click(At(control));
        driver.Type(c.typed);
        driver.Key(c.endKey);
        EXPECT_EQ(value, c.expected) << c.typed;
    }
}

TEST_F(KxsdkFloat, DragsAndThenRests) {
    // Right and up both raise the value: 10 + 5 + 2 = 17.
    driver.Drag(At(control), At(control).Moved(5, -2), 1);
    EXPECT_FLOAT_EQ(value, 17);
    EXPECT_TRUE(driver.Shows("17.00"));

    // A drag from which the mouse is taken away is over.
    driver.MoveTo(At(control));
    driver.Press();
    driver.MoveTo(At(control).Moved(1, 0));
    // Taking the capture away ends the drag at 18, so the move to 9 is ignored.
    platform::ReleaseCapture();
    driver.MoveTo(At(control).Moved(9, 0));
    driver.Release();
    EXPECT_FLOAT_EQ(value, 18);
    EXPECT_FALSE(control.IsEditing()) << "The late release is no click";

    // Lets pending paints finish before the count is reset.
    driver.Wait(50);
    paintCount = 0;
    driver.Wait(600);
    EXPECT_EQ(paintCount, 0);
}

// Changing the field and invalidating does not resize anything by itself; the next paint does.
TEST_F(KxsdkFloat, APaintFitsTheControlToWhatTheOwnerChanged) {
    const int width = control.Width();
    control.labelPadding = 20;
    control.Invalidate();
    driver.Settle();
    EXPECT_EQ(control.Width(), width + 20);
}

}  // namespace
}  // namespace voxtrel::kxsdk::ui
