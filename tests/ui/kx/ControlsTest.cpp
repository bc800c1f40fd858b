/*
 * Drives the toolkit's controls with simulated clicks, drags and keys, then checks the bound
 * values and the phases that the controls report. `Watch` starts the recording of phases for a
 * control; the tests compare them as numbers, where 0 opens an edit, 1 is a step of a drag and 2
 * completes it. Menus are answered by a choice queued before the click that opens them.
 */
#include "KXTest.h"
#include "platform/window/Desktop.h"
#include "ui/kx/controls/KXBrowserSearch.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXComboBox.h"
#include "ui/kx/controls/KXControlMultiFloat.h"
#include "ui/kx/dialogs/KXPopupMenu.h"
#include "ui/kx/panes/KXMenuBar.h"

namespace voxtrel::test {
namespace {

using Mode = KXDisplayMode;
using Controls = KXTest;

TEST_F(Controls, NumbersShowByMode) {
    // `shown` is the text at rest and `typed` the text offered for editing, without its unit.
    // Integers are cut towards zero, so -2.9 gives "-2" and -0.5 gives "0" without a sign. A tiny
    // -5e-8 loses its sign too, but -0.04 keeps it. The last value is 2 to the power 110, far
    // beyond any built-in integer of 64 bits.
    const struct {
        Mode mode;
        float value;
        const char *shown, *typed;
    } cases[] = {
        {Mode::Integer, -2.9f, "-2", "-2"},
        {Mode::Integer, -0.5f, "0", "0"},
        {Mode::Angle, -30, "-30.0º", "-30.0"},
        {Mode::Percent, 12.5f, "12.5%", "12.5"},
        {Mode::TwoDecimals, 1.2345f, "1.23", "1.235"},
        {Mode::Fraction, 0.25f, "25.0%", "25.0"},
        {Mode::OneDecimal, -5e-8f, "0.0", "0.0"},
        {Mode::OneDecimal, -0.04f, "-0.0", "-0.0"},
        {Mode::Integer, 0x1p110f, "1298074214633706907132624082305024",
         "1298074214633706907132624082305024"},
    };
    // Copies each case, because the field needs the address of a float that is not const.
    for (auto [mode, value, shown, typed] : cases) {
        const KXControlFloat field(&window, {}, &value, {.mode = mode});
        EXPECT_EQ(field.FormatValue(true), shown);
        EXPECT_EQ(field.FormatValue(false), typed);
    }
}

TEST_F(Controls, TypingANumber) {
    // Each case starts from 2. A comma serves as the decimal point, and what follows a number is
    // ignored, so " +3e1x" is 30. Text that is no finite float leaves the value alone, and so does
    // Escape. Phase 2 is sent when the value changes: confirming the same 2 gives phase 0 alone.
    // Limits apply on commit, so 50 becomes 10, and -30 wraps to 330.
    const struct {
        KXNumberFormat format;
        const char* keys;
        float result;
        std::vector<int> phases;
    } cases[] = {
        {{}, "1,5\r", 1.5f, {0, 2}},
        {{}, " +3e1x\r", 30, {0, 2}},
        {{}, "2\r", 2, {0}},
        {{}, "abc\r", 2, {0}},
        {{}, "inf\r", 2, {0}},
        {{}, "1e99\r", 2, {0}},
        {{}, "7\x1b", 2, {}},
        {{0, 10}, "50\r", 10, {0, 2}},
        {{.mode = Mode::Fraction}, "50\r", 0.5f, {0, 2}},
        {{.mode = Mode::WrappedAngle}, "-30\r", 330, {0, 2}},
    };
    for (const auto& [format, keys, result, expected] : cases) {
        SCOPED_TRACE(keys);
        float value = 2;
        KXControlFloat field(&window, {}, &value, format);
        Watch(field);
        ui.Click(field);
        ui.Type(keys);
        EXPECT_EQ(value, result);
        EXPECT_EQ(TakePhases(), expected);
        EXPECT_FALSE(field.IsTyping());
    }
}

TEST_F(Controls, ANumberTypedButNotConfirmedCommitsWhenItsWindowGoes) {
    // Declared before the dialog and the fields, which may still write to it as they go.
    float value = 2;
    // With no owner to take the focus back before the windows go.
    KXWindow dialog(nullptr, {100, 100}, {200, 100}, "Dialog");
    KXControlFloat* field = CreateChild<KXControlFloat>(&dialog, KXPoint(10, 10), &value);
    Watch(*field);
    // Queued beforehand, because `DoModal` blocks. The dialog ends while the 7 is still being
    // typed.
    ui.InNextDialog([&](KXWindow&) {
        ui.Click(field);
        ui.Type("7");
        dialog.EndModal(KXWindow::kAccepted);
    });
    EXPECT_EQ(dialog.DoModal(), KXWindow::kAccepted);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(TakePhases(), (std::vector{0, 2}));

    KXControlFloat alone(&window, {}, &value);
    ui.Click(alone);
    ui.Type("8");
    // Destroying a field in mid-typing must commit as well, even though no window closes.
    alone.Destroy();
    EXPECT_EQ(value, 8);
}

TEST_F(Controls, DraggingANumber) {
    // Right and up raise the value, down lowers it. Without limits a pixel is worth 0.5; with a
    // range of 0 to 100 it is 0.01, so ten pixels give 0.1. Control slows the drag to 0.1 a pixel.
    // The last case would reach far past 1 and stops at the limit.
    const struct {
        KXNumberFormat format;
        int modifier;
        KXPoint way;
        float result;
    } cases[] = {
        {{0, 100}, 0, {10, 0}, 0.1f},        {{0, 100.5f}, 0, {10, -10}, 10},
        {{.dragSpeed = 2}, 0, {0, 10}, -10}, {{.mode = Mode::Integer}, key::kShift, {10, 0}, 6},
        {{}, key::kControl, {10, 0}, 1},     {{0, 1}, 0, {400, 0}, 1},
    };
    for (const auto& [format, modifier, way, result] : cases) {
        float value = 0;
        KXControlFloat field(&window, {50, 50}, &value, format);
        Watch(field);
        // Two steps on the way give the two 1s among the phases below.
        ui.Holding({modifier}, [&] { ui.Drag(field, Spot(field).Moved(way.x, way.y), 2); });
        EXPECT_FLOAT_EQ(value, result);
        EXPECT_THAT(TakePhases(), ElementsAre(0, 1, 1, 2));
        // A plain click opens the field for typing, and a drag must not.
        EXPECT_FALSE(field.IsTyping());
    }
}

TEST_F(Controls, LinkedNumbersKeepTheirProportions) {
    float values[] = {1, 2, 4};
    bool linked = false;
    KXControlMultiFloat vector(&window, {}, 3, nullptr, {}, /*withLink=*/true);
    vector.Bind(values, &linked);
    Watch(vector);
    // Lands on the link at the right end and turns `linked` on. This click sends no phase, as the
    // list below shows.
    ui.Click({vector, {vector.GetSize().x - 15, 9}});
    const Spot first = vector.GetComponents()[0];
    ui.Drag(first, first.Moved(4, 0), 1);
    // Four pixels add 2, which takes the first number from 1 to 3. The others are multiplied by
    // the same 3.
    EXPECT_THAT(values, ElementsAre(3, 6, 12));
    EXPECT_THAT(phases, ElementsAre(0, 1, 2));

    values[0] = 0;
    // The array was changed behind the control's back, so the proportions have to be taken again.
    // From 0 there is no ratio to keep, and only the dragged number changes.
    vector.SnapshotLinkedValues();
    ui.Drag(first, first.Moved(4, 0), 1);
    EXPECT_THAT(values, ElementsAre(2, 6, 12));
}

TEST_F(Controls, TabCommitsAndWraps) {
    float values[3] = {};
    KXControlMultiFloat vector(&window, {}, 3, values);
    KXTabHandler tabs;
    tabs.AddGroup();
    vector.AddToTabOrder(&tabs);

    // Starts at the last field: going forwards wraps to the first, and going backwards from there
    // wraps to the last again. Each move commits what was typed, and the click on the window
    // commits the final 2.
    ui.Click(vector.GetComponents()[2]);
    ui.Type("3");
    tabs.Advance(false);
    ui.Type("1");
    tabs.Advance(true);
    EXPECT_TRUE(vector.GetComponents()[2]->IsTyping());
    tabs.Advance(true);
    ui.Type("2");
    ui.Click(window);
    EXPECT_THAT(values, ElementsAre(1, 2, 3));
}

TEST_F(Controls, CheckBoxesToggleBetweenTheirPhases) {
    bool flags[3] = {};
    KXMultiCheckBox boxes(&window, {});
    std::vector<bool> seen;
    // Records the flag as it is at each notice: still false at the first and true at the second.
    // The click made before `Bind` adds nothing.
    boxes.SetNotify([&](KXPhase) { seen.push_back(flags[1]); });
    ui.Click(Find<KXCheckBox>(boxes, 1));
    boxes.Bind(flags);
    ui.Click(Find<KXCheckBox>(boxes, 1));
    EXPECT_THAT(flags, ElementsAre(false, true, false));
    EXPECT_THAT(seen, ElementsAre(false, true));

    ui.DoubleClick(Find<KXCheckBox>(boxes, 1));
    // Two toggles would have brought the flag back to true.
    EXPECT_THAT(flags, ElementsAre(false, false, false)) << "A double click is one click";
}

TEST_F(Controls, ComboBox) {
    using Item = KXComboBox::Item;
    // Only the first slash splits, so "A/B" stays whole. "C" has no number and takes its position,
    // 1. The "x" is no number and counts as 0, and the closing bar adds an empty item.
    EXPECT_THAT(KXComboBox::ParseItems("5/A/B|C|x/D|"),
                ElementsAre(Item{5, "A/B"}, Item{1, "C"}, Item{0, "D"}, Item{3, ""}));

    int value = 3;
    KXComboBox combo(&window, {}, "3/Default|0/Environment", &value);
    Watch(combo);
    EXPECT_EQ(combo.GetLabel(), "Environment");
    // An empty choice dismisses the menu, which sends no phases.
    ui.ChooseInNextMenu("");
    ui.Click(combo);
    EXPECT_TRUE(ui.FindMenuItem("Environment")->checked);
    ui.ChooseInNextMenu("Default");
    ui.Click(combo);
    EXPECT_EQ(value, 3);
    // Choosing the number already held still sends both phases, unlike a number typed again.
    EXPECT_THAT(phases, ElementsAre(0, 2));
}

TEST_F(Controls, AButtonShowsItsFrameAndItsDimming) {
    KXButton button(&window, {}, "toolkit/pane_menu", /*twoFrames=*/true);
    // The picture is 50 wide and holds two frames side by side, so the button takes half of it.
    EXPECT_EQ(button.GetSize(), KXPoint(25, 27));
    const KXColor idle = ui.PixelAt(button, {12, 13});
    button.SetActive(true);
    EXPECT_NE(ui.PixelAt(button, {12, 13}), idle);
    ui.MoveTo(button);
    // The corner pixel is white under the pointer. Dimming turns it black even though the pointer
    // has not moved.
    EXPECT_EQ(ui.PixelAt(button, {24, 26}), kWhite);
    button.SetDimmed(true);
    EXPECT_EQ(ui.PixelAt(button, {24, 26}), kBlack);
    // A missing picture leaves a button of no size.
    EXPECT_EQ(KXButton(&window, {}, "no/such").GetSize(), KXPoint());
}

TEST_F(Controls, ALengthLimitRestrictsTypingAndPastingButCutsNothing) {
    KXTextControl box(&window, {}, {200, 16}, "longer than that");
    // The limit does not cut the 16 characters already there, but no more can be typed.
    box.SetLengthLimit(4);
    box.SetFocus();
    ui.Type("x");
    EXPECT_EQ(box.GetText(), "longer than that");
    ui.Key('A', {key::kControl});
    ui.Type("é");
    // Text still being composed is not kept; the next call commits one character in its place.
    ui.ComposeText("ni");
    ui.ComposeText("", "你");
    ui.Key(key::kHome);
    platform::SetClipboardText("abcdef");
    ui.Key('V', {key::kControl});
    // Two of the four places were taken, so two letters of the paste fit. The limit counts
    // characters, as these four take seven bytes in UTF-8.
    EXPECT_EQ(box.GetText(), "abé你");
    ui.Key(key::kDelete);
    ui.Key(key::kBackspace);
    EXPECT_EQ(box.GetText(), "a你");
}

TEST_F(Controls, RichTextTakesTheHeightOfItsText) {
    KXTextControl text(&window, {}, {120, 1}, R"({\rtf1 one two three four five six\par seven})",
                       KXTextControl::kRich);
    const int wrapped = text.GetSize().y;
    // The height asked for is ignored: a wider control wraps less and ends up lower, though `\par`
    // still forces a second line.
    text.SetSize({500, 1});
    EXPECT_GT(text.GetSize().y, 20);
    EXPECT_LT(text.GetSize().y, wrapped);
}

TEST_F(Controls, SearchBar) {
    KXBrowserSearch search(&window, {}, {200, 29});
    Watch(search);
    const KXButton& clear = Find<KXButton>(search);
    // The prompt counts as the text of the box but not as a query.
    EXPECT_EQ(search.GetText(), "Search...");
    EXPECT_EQ(search.GetQuery(), "");

    ui.Click({search, {12, 12}});
    ui.Type("ab\r");
    EXPECT_EQ(search.GetText(), "ab");
    // One notice for each letter and none for Enter.
    EXPECT_THAT(TakePhases(), ElementsAre(2, 2));
    ui.Click(clear);
    EXPECT_EQ(search.GetText(), "");
    EXPECT_FALSE(clear.IsVisible());
    // Typed without another click, so clearing has left the focus in the box. Escape empties it,
    // and the prompt returns once the focus goes.
    ui.Type("c\x1b");
    EXPECT_THAT(TakePhases(), ElementsAre(2, 2, 2));
    ui.Click(window);
    EXPECT_EQ(search.GetText(), "Search...");
}

TEST_F(Controls, AMenuBarHandsItsTitlesToItsDelegate) {
    struct Delegate : KXMenuBarDelegate {
        void OnMenu(int index, const KXRect& title) override {
            KXPopupMenu menu(owner);
            menu.AddItem(1, "Greyed", /*ticked=*/true, /*enabled=*/false);
            // The item carries the index of the title, so the result proves both which title was
            // clicked and that a submenu's choice comes back from the outer `Show`.
            menu.AddSubmenu("Import").AddItem(index, "3D Object");
            chosen = menu.Show({title.x, title.Bottom()});
            area = title;
        }
        KXObject* owner = nullptr;
        KXRect area;
        int chosen = 0;
    } delegate;
    delegate.owner = &window;
    KXPanelMenuBar bar(&window, &delegate, {30, 0}, {0, 24});
    bar.AddMenu(4, "File");
    bar.AddMenu(5, "Help");

    ui.ChooseInNextMenu("Import/3D Object");
    ui.ClickText("Help");
    EXPECT_EQ(delegate.chosen, 5);
    // The bar was created with a width of 0, and has grown to end with its last title.
    EXPECT_EQ(delegate.area.Right(), bar.GetBounds().Right());
    EXPECT_EQ(delegate.area.height, 22);
    // An item that is disabled shows no tick, even when one was asked for.
    EXPECT_FALSE(ui.FindMenuItem("Greyed")->checked);
}

}  // namespace
}  // namespace voxtrel::test
