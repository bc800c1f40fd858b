/*
 * Checks how rows, columns, anchors, scroll bars and docked panes turn sizes into positions. The
 * expected rectangles are exact, so rounding and limits are part of what is tested. Scrolling
 * moves the content panel to negative positions inside its viewport, and the bar derives its thumb
 * from that. The pane tests drive a tree of splits through sash drags, hiding, maximizing and
 * docking, and compare whole cells.
 */
#include "KXTest.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/panes/KXPanelManager.h"
#include "ui/kx/panes/KXPanelSash.h"
#include "ui/kx/panes/KXScrollBar.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel::test {
namespace {

using Layout = KXTest;

// Three equal stretches of 10 pixels get 3, 3 and 4, so the rounding remainder goes to the last
// and no gap stays at the end. With 7 pixels they get 2, 2 and 3.
TEST_F(Layout, StretchesShareWhatIsLeftOrMissing) {
    KXPanel row(&window, {}, {10, 7}), a(&row), b(&row), c(&row);
    row.SetLayout(KXLayout::Row().AddControl(&a, true).AddControl(&b, true).AddControl(&c, true));
    EXPECT_EQ(a.GetBounds(), KXRect(0, 0, 3, 7));
    EXPECT_EQ(b.GetBounds(), KXRect(3, 0, 3, 7));
    EXPECT_EQ(c.GetBounds(), KXRect(6, 0, 4, 7));
    row.SetSize({7, 7});
    EXPECT_EQ(c.GetBounds(), KXRect(4, 0, 3, 7));
}

TEST_F(Layout, TextCutShortEndsInAnEllipsisWithinItsWidth) {
    KXPaintContext context;
    context.SetFont("Tahoma", 11);
    const std::string name = "Rear Left Wheel Arch";
    const int whole = context.MeasureText(name).x;
    EXPECT_EQ(context.FitText(name, whole), name);
    // One pixel too few, about half, and hardly more than the ellipsis itself.
    for (const int width : {whole - 1, whole / 2, 12}) {
        SCOPED_TRACE(width);
        const std::string fitted = context.FitText(name, width);
        EXPECT_TRUE(fitted.ends_with("\u2026")) << fitted;
        EXPECT_LE(context.MeasureText(fitted).x, width);
        // The ellipsis takes three bytes in UTF-8, so dropping three leaves the part that was
        // kept.
        EXPECT_TRUE(name.starts_with(fitted.substr(0, fitted.size() - 3))) << fitted;
        EXPECT_FALSE(fitted.ends_with(" \u2026")) << "A blank before the ellipsis";
    }
    // Even with no room the ellipsis is returned, the one case here where the result is wider than
    // asked.
    EXPECT_EQ(context.FitText(name, 0), "\u2026");
}

// The stretches centre the button at (250 - 80) / 2 = 85. The anchors override the corner's first
// position and hold its distances: 250 - 20 - 10 = 220 and 100 - 20 - 4 = 76.
TEST_F(Layout, NestsAndAnchors) {
    KXPanel panel(&window, {}, {200, 100}), button(&panel, {}, {80, 30}),
        corner(&panel, {5, 5}, {20, 20});
    panel.SetLayout(KXLayout::Column().AddSpace(10).AddLayout(
        KXLayout::Row().AddStretch().AddControl(&button).AddStretch()));
    panel.AddAnchor(&corner, KXEdge::Right, 10);
    panel.AddAnchor(&corner, KXEdge::Bottom, 4);
    panel.SetSize({250, 100});
    EXPECT_EQ(button.GetBounds(), KXRect(85, 10, 80, 30));
    EXPECT_EQ(corner.GetPosition(), KXPoint(220, 76));
}

struct Scrolling : KXTest {
    struct Content : KXPanel {
        using KXPanel::KXPanel;
        // Draws a line at 100 in the content's own coordinates, which shows whether painting
        // follows the scroll offset.
        void OnPaint(KXPaintContext& context) override { context.FillRect({0, 100, 5, 1}, kWhite); }
    };

    // Each member takes the address of one above it, so the order of declaration matters. The
    // content is 1000 pixels tall in a viewport of 500, which leaves 500 to scroll.
    KXPanel viewport{&window, {}, {200, 500}};
    Content content{&viewport, {}, {180, 1000}};
    KXPanel row{&content, {10, 300}, {50, 20}};
    KXScrollBar bar{&viewport, &content, {183, 0}};
};

// Children report positions with the offset included: 300 - 40 = 260. A later layout has to add
// the same offset, so a row placed at 100 lands at 60 and the content stays where it was.
TEST_F(Scrolling, MovesTheChildrenAndThePaintAndSurvivesALayout) {
    content.SetPosition({0, -40});
    EXPECT_EQ(row.GetPosition().y, 260);
    EXPECT_EQ(ui.PixelAt(viewport, {0, 60}), kWhite);
    content.SetLayout(KXLayout::Column().AddSpace(100).AddControl(&row));
    EXPECT_EQ(row.GetPosition().y, 60);
    EXPECT_EQ(content.GetPosition().y, -40);
}

// The thumb covers half of the 500 pixel track, because half of the content is visible. The drag
// goes past the end and off the bar sideways, and still stops at -500.
TEST_F(Scrolling, TheThumbDragsAndJumps) {
    EXPECT_EQ(bar.GetThumb().height, 250);
    ui.Drag({bar, {8, 10}}, {bar, {60, 560}});
    EXPECT_EQ(content.GetPosition().y, -500);
    // A click on the track centres the thumb there: 200 - 125 = 75. One track pixel stands for two
    // content pixels, hence -150.
    ui.Click({bar, {8, 200}});
    EXPECT_EQ(bar.GetThumb().y, 75);
    EXPECT_EQ(content.GetPosition().y, -150);
}

TEST_F(Scrolling, TheWheelScrollsInStepsAndStopsAtTheEnd) {
    bar.ScrollByWheel(-120 * 7);
    // The first 10 pixels move at once and the rest follow while the loop runs, so the test has to
    // wait for -70.
    EXPECT_EQ(content.GetPosition().y, -10);
    ASSERT_TRUE(ui.WaitUntil([&] { return content.GetPosition().y == -70; }));
    // Asks for far more than the way back, and the content stops at 0.
    bar.ScrollBy(700);
    EXPECT_TRUE(ui.WaitUntil([&] { return content.GetPosition().y == 0; }));
}

TEST_F(Scrolling, ContentThatFitsStaysAtTheTop) {
    bar.ScrollTo(-500);
    viewport.SetSize({200, 590});
    // The bar is now as long as the content's 1000 pixels. The content returns from -500 to 0,
    // although the viewport shows only 590 of them.
    bar.SetSize({17, 1000});
    ui.Settle();
    EXPECT_EQ(content.GetPosition().y, 0);
    content.SetSize({180, 100});
    // With nothing to scroll, neither the call nor the drag may move the content, and the thumb
    // fills the bar.
    bar.ScrollBy(-70);
    ui.Drag({bar, {8, 10}}, {bar, {8, 200}});
    EXPECT_EQ(content.GetPosition().y, 0);
    EXPECT_EQ(bar.GetThumb(), KXRect(0, 0, 17, 1000));
}

/// `top` above `bottom`, and `right` beside them both, in 600 by 600 pixels.
struct Panes : KXTest {
    Panes() {
        // False puts the two parts above one another and true puts them side by side.
        manager.SetRoot(NewSplit(NewSplit(top, bottom, false), right, true));
        manager.SetSize({600, 600});
    }

    // Takes the size of the whole cell. A pane is inset by 2 pixels on each side, so its own size
    // is 4 less both ways. These sizes also set the ratio by which splits divide their space.
    KXUIPanel* AddPane(KXPoint cell) {
        auto* pane = CreateChild<KXUIPanel>(&manager, 0, "Pane");
        pane->SetContent(CreateChild<KXPanel>(pane), [](KXMouse) {});
        pane->SetMinSize(cell - KXPoint(4, 4));
        pane->SetSmallestSize({100, 100});
        return pane;
    }
    // Undoes that inset, so neighbouring cells in the tests meet exactly.
    static KXRect Cell(const KXUIPanel* pane) {
        const KXRect area = pane->GetBounds();
        return {area.x - 2, area.y - 2, area.width + 4, area.height + 4};
    }

    // Has to precede the panes, because AddPane creates them as its children.
    KXPanelManager manager{&window};
    KXUIPanel* top = AddPane({300, 30});
    KXUIPanel* bottom = AddPane({300, 70});
    KXUIPanel* right = AddPane({300, 100});
};

// The heights 30 and 70 divide 600 into 180 and 420. At 250 the top would get 75, so it is raised
// to its smallest size of 100 and the bottom takes 150. At 150 both keep 100 and run past the
// manager's edge.
TEST_F(Panes, SplitByRatioDownToTheirSmallestSizes) {
    EXPECT_EQ(Cell(top), KXRect(0, 0, 300, 180));
    EXPECT_EQ(Cell(bottom), KXRect(0, 180, 300, 420));
    // A pane of 296 by 176 gives 27 pixels to its header and 1 to each other side.
    EXPECT_EQ(top->GetContent()->GetBounds(), KXRect(1, 27, 294, 148));
    manager.SetSize({600, 250});
    EXPECT_EQ(Cell(bottom), KXRect(0, 100, 300, 150));
    manager.SetSize({600, 150});
    EXPECT_EQ(Cell(bottom), KXRect(0, 100, 300, 100));
    top->Hide();
    manager.Relayout();
    EXPECT_EQ(Cell(bottom), KXRect(0, 0, 300, 150));
}

// Only movement across the sash counts, so the first drag shifts the border by 50. The second asks
// for a top cell of 5 pixels and stops at 100.
TEST_F(Panes, ASashMovesTheBorderWithinTheSlack) {
    ui.Drag({manager, {300, 400}}, {manager, {350, 420}});
    EXPECT_EQ(Cell(right), KXRect(350, 0, 250, 600));
    ui.Drag({manager, {100, 180}}, {manager, {100, 5}});
    EXPECT_EQ(Cell(top), KXRect(0, 0, 350, 100));
    EXPECT_TRUE(ui.Shows("Pane")) << "The panes stayed frozen";
}

TEST_F(Panes, ASashStopsAtItsNeighboursSmallestSizeAndLeavesTheOtherBorders) {
    KXUIPanel* last = AddPane({300, 100});
    manager.SetRoot(NewSplit(NewSplit(top, NewSplit(bottom, right, true), true), last, true));
    manager.SetSize({800, 600});
    ASSERT_EQ(Cell(right), KXRect(400, 0, 200, 600));

    // The pane beside the sash gives its 100 pixels of room, and the last pane nothing.
    for (const int pressedAt : {400, 500}) {
        ui.MoveTo({manager, {pressedAt, 300}});
        ui.Press();
        ui.MoveTo({manager, {pressedAt + 60, 300}});
        ui.MoveTo({manager, {pressedAt + 180, 300}});
        // Read before the release: the highlighted sash itself has to stop at the limit, not
        // follow the pointer.
        EXPECT_EQ(ui.PixelAt(manager, {499, 300}), (KXColor{70, 100, 170}));
        ui.Release();
        EXPECT_EQ(Cell(top), KXRect(0, 0, 200, 600));
        EXPECT_EQ(Cell(bottom), KXRect(200, 0, 300, 600));
        EXPECT_EQ(Cell(right), KXRect(500, 0, 100, 600));
        EXPECT_EQ(Cell(last), KXRect(600, 0, 200, 600));
    }
}

TEST_F(Panes, ASashDraggedPastANestedSplitMovesNoOtherBorderUntilItMustPush) {
    // `top` beside a split of `bottom` above `right`, which lies beside `last`; and `top` beside
    // a split of `bottom` beside `right`, which lies above `last`. Each cell is 300 pixels wide.
    KXUIPanel* last = AddPane({300, 100});
    struct Case {
        bool besideLast;
        KXUIPanel* farthest;  ///< the pane whose left border the drags leave or push
        KXRect kept, pushed;
    };
    for (const Case& c : {Case{true, last, {600, 0, 300, 600}, {660, 0, 240, 600}},
                          Case{false, right, {600, 0, 300, 300}, {660, 0, 240, 300}}}) {
        SCOPED_TRACE(c.besideLast);
        // Restores equal shares after the drags of the previous case, so 900 pixels again give
        // three columns of 300.
        for (KXUIPanel* pane : {top, bottom, right, last}) pane->SetMinSize({296, 296});
        manager.SetRoot(NewSplit(
            top, NewSplit(NewSplit(bottom, right, !c.besideLast), last, c.besideLast), true));
        manager.SetSize({900, 600});
        manager.Relayout();
        ASSERT_EQ(Cell(top), KXRect(0, 0, 300, 600));

        // The press is 2 pixels beside the border, and that offset is kept: moving by -120 puts
        // the border at 180, not 178.
        ui.Drag({manager, {298, 100}}, {manager, {178, 100}});
        EXPECT_EQ(Cell(top).width, 180);
        EXPECT_EQ(Cell(bottom).x, 180);
        EXPECT_EQ(Cell(c.farthest), c.kept);

        // The part next to the border gives all its room above its smallest size, then the next.
        ui.Drag({manager, {178, 100}}, {manager, {558, 100}});
        EXPECT_EQ(Cell(top).width, 560);
        EXPECT_EQ(Cell(bottom), KXRect(560, 0, 100, Cell(bottom).height));
        EXPECT_EQ(Cell(c.farthest), c.pushed);
    }
}

TEST_F(Panes, MaximizeAndRestore) {
    ui.MoveTo(bottom);
    // Null means the pane under the pointer, so the pointer has to be over `bottom` first.
    manager.MaximizePanel(nullptr);
    EXPECT_TRUE(bottom->IsMaximized());
    EXPECT_EQ(Cell(bottom), KXRect(0, 0, 600, 600));
    // While one pane is maximized, a call for another does not maximize that one.
    manager.MaximizePanel(top);
    EXPECT_FALSE(top->IsMaximized());
    manager.RestorePanels();
    EXPECT_EQ(Cell(bottom), KXRect(0, 180, 300, 420));
}

TEST_F(Panes, DockAtAPanesEdgeOrTheManagers) {
    const Spot header(top, {150, 25});
    // A movement of 5 pixels is too short to start docking, so a slightly shaky click leaves the
    // layout alone.
    ui.Drag(header, header.Moved(5, 0));
    EXPECT_EQ(Cell(top), KXRect(0, 0, 300, 180));

    ui.MoveTo(header);
    ui.Press();
    ui.MoveTo(header.Moved(9, 0));
    // Near the lower edge of `right`, so `top` docks below it, and `bottom` inherits the whole
    // left column.
    ui.MoveTo({right, {150, 550}});
    ui.Screenshot(manager, "kx-docking");
    ui.Release();
    EXPECT_EQ(Cell(bottom), KXRect(0, 0, 300, 600));
    EXPECT_EQ(Cell(top).x, 300);
    EXPECT_EQ(Cell(top).Bottom(), 600);

    // Near the manager's own top edge the pane docks beside the entire tree and spans its full
    // width.
    ui.Drag({top, {150, 10}}, {manager, {300, 10}}, 40);
    EXPECT_EQ(Cell(top).Position(), KXPoint(0, 0));
    EXPECT_EQ(Cell(top).width, 600);
}

// Taking one of two panes out leaves a single pane as the tree. The drop near its right edge has
// to split that pane again.
TEST_F(Panes, OneOfTheLastTwoCanBeDocked) {
    manager.SetRoot(NewSplit(top, bottom, false));
    right->Hide();
    manager.Relayout();
    ui.Drag({top, {150, 10}}, {bottom, {560, 200}}, 40);
    EXPECT_EQ(Cell(top), KXRect(300, 0, 300, 600));
}

}  // namespace
}  // namespace voxtrel::test
