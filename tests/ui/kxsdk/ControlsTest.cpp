/*
 * Operates the check box, button, scroll bar and column list in a real window and checks their
 * geometry, state and events. Controls are created under the fixture's root, and At turns a point
 * inside one into a place for the driver. Values are compared after each gesture, so the gestures
 * within a test depend on their order.
 */
#include "ui/kxsdk/KxsdkTest.h"
#include "ui/kxsdk/controls/CheckBox.h"
#include "ui/kxsdk/controls/GenericButton.h"
#include "ui/kxsdk/controls/MultiColumnList.h"

namespace voxtrel::kxsdk::ui {
namespace {

using KxsdkControls = KxsdkTest;

TEST_F(KxsdkControls, CheckBoxAndButtonAnswerMouseAndKeys) {
    CheckBox box;
    GenericButton button("Go");
    box.Create(root, {10, 10, 100, 20});
    button.Create(root, {10, 40, 100, 20});
    Log(box, event_id::value_changed, "toggled");
    Log(button, event_id::clicked, "clicked");
    // Without a label the 14 pixel box is centred: (100 - 14) / 2 = 43 and (20 - 14) / 2 = 3.
    EXPECT_EQ(box.GetBoxRect(), (Rect{43, 3, 14, 14}));
    box.SetLabel("Label");
    box.Layout(CheckBox::Arrangement::LabelFirstRight);
    EXPECT_EQ(box.GetBoxRect().Right(), 100);
    EXPECT_EQ(box.GetLabelRect().Right(), 81);

    // With no value bound there is nothing to toggle, so no event is sent.
    driver.Click(At(box));
    EXPECT_EQ(TakeLog(), "");
    bool value = false;
    box.BindValue(&value);
    driver.RightClick(At(box));
    EXPECT_TRUE(value);
    // The click gave the box the focus, so the space key toggles it, and Tab then moves on to the
    // button.
    driver.Key(key::kSpace);
    EXPECT_FALSE(value);
    driver.Key(key::kTab);
    driver.Key(key::kEnter);
    EXPECT_EQ(TakeLog(), "toggled toggled clicked ");
}

TEST_F(KxsdkControls, ScrollBarKeepsItsContentInRange) {
    widget viewport, content;
    ScrollBar bar(ScrollBar::Orientation::Vertical);
    viewport.Create(root, {0, 0, 100, 300});
    content.Create(viewport, {0, 0, 100, 400});
    bar.Create(root, {100, 0, 15, 300});
    bar.SetContent(content);
    const auto offset = [&] { return -content.GetRect().y; };
    // The thumb is the track less the hidden part, 300 - 100 = 200, so one pixel of it equals one
    // pixel of content.
    EXPECT_EQ(bar.GetThumbRect(), (Rect{0, 0, 15, 200}));

    // The sideways part takes the pointer off the bar, which must not end the drag.
    driver.Drag(At(bar), At(bar).Moved(40, 37));
    EXPECT_EQ(offset(), 30);
    // A click below the thumb brings its end to the pointer: 243 - 200 = 43.
    driver.Click(At(bar, 2, 243));
    EXPECT_EQ(offset(), 43);
    driver.Wheel(At(viewport), -1);
    EXPECT_EQ(offset(), 100);

    // Shrinking the content lowers the largest offset to 350 - 300 = 50, and the bar has to pull
    // the content back by itself.
    content.SetSize({100, 350});
    EXPECT_EQ(offset(), 50);
    content.SetSize({100, 200});
    EXPECT_EQ(offset(), 0);
    driver.Drag(At(bar), At(bar).Moved(0, 50));
    EXPECT_EQ(offset(), 0);
}

TEST_F(KxsdkControls, ScrollArrowsActOnRelease) {
    widget viewport, content;
    ScrollBar bar(ScrollBar::Orientation::Horizontal);
    bar.showArrows = true;
    viewport.Create(root, {0, 0, 300, 100});
    content.Create(viewport, {0, 0, 3000, 100});
    bar.Create(root, {0, 100, 300, 15});
    bar.SetContent(content);
    // 2700 hidden pixels would leave no thumb at all, so it keeps a smallest length of 15 and
    // starts after the arrow.
    EXPECT_EQ(bar.GetThumbRect(), (Rect{15, 0, 15, 15}));
    EXPECT_EQ(RedAt(8, 107), 222);

    driver.MoveTo(At(bar, 295, 5));
    driver.Press();
    EXPECT_EQ(content.GetRect().x, 0);
    driver.Release();
    EXPECT_EQ(content.GetRect().x, -10);
    driver.Click(At(bar));
    EXPECT_EQ(content.GetRect().x, 0);
}

TEST_F(KxsdkControls, ListSelectsScrollsAndResizesColumns) {
    MultiColumnList list;
    list.Create(root, {10, 10, 300, 120});
    MultiColumnHeader& header = list.GetHeader();
    header.AddColumn("Name", 100);
    header.AddColumn("Size", 100);
    for (int i = 0; i < 30; ++i) {
        // Rows may have more cells than there are columns. The list shows the change after
        // Rebuild.
        list.rows.push_back({.cells = {"row " + std::to_string(i), "x", "beyond the columns"}});
    }
    list.Rebuild();

    driver.ClickText("row 2");
    EXPECT_EQ(list.GetSelectedRow(), 2u);
    list.DisableRow(2);
    driver.ClickText("row 2");
    driver.ClickText("row 1", 0, test::UiDriver::Button::Right);
    // Neither the click on the disabled row nor the right click on another one leaves a selection.
    EXPECT_EQ(list.GetSelectedRow(), std::nullopt);

    driver.Wheel(*driver.FindText("row 1"), -20);
    // Row 29 can be found only after scrolling to the end, while the header stays in view.
    driver.ClickText("row 29");
    EXPECT_EQ(list.GetSelectedRow(), 29u);
    EXPECT_TRUE(driver.Shows("Name"));

    driver.MoveTo(At(header, 90, 5));
    // Dragging the border far past the left edge stops at a column width of 5, and the cells below
    // move along with the header.
    driver.Drag(At(header, 99, 5), At(header, -10, 200));
    EXPECT_EQ(header.GetColumns()[1].x, 5);
    EXPECT_LT(driver.FindText("x")->screen.x, At(header, 30).screen.x);

    list.Clear();
    list.rows.push_back({.cells = {"", "only"}});
    list.Rebuild();
    EXPECT_EQ(list.GetSelectedRow(), std::nullopt);
    EXPECT_TRUE(driver.Shows("only"));
}

}  // namespace
}  // namespace voxtrel::kxsdk::ui
