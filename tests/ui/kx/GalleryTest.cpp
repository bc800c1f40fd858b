/*
 * Shows a window with a sample of the controls and checks it as a whole, first its layout and then
 * its behaviour. The second test is one long session in which each step starts from the state the
 * previous one left. Answers to menus and dialogs are queued before the click that opens them.
 */
#include <cstdio>

#include "ControlGallery.h"
#include "KXTest.h"
#include "support/TestFiles.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXComboBox.h"
#include "ui/kx/controls/KXControlFloat.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/dialogs/KXHelpTip.h"
#include "ui/kx/dialogs/KXInputDialog.h"
#include "ui/kx/panes/KXPanelManager.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel::test {
namespace {

// The comparisons are strict, so areas that merely share an edge do not overlap: with a.Right() at
// 10 and b.x at 10 the result is false.
bool Overlap(const KXRect& a, const KXRect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

class Gallery : public ::testing::Test {
protected:
    Gallery() { gallery.Show(true); }

    // Declared before the gallery, so the driver exists when the window is shown and outlives it.
    UiDriver ui;
    ControlGallery gallery;
};

TEST_F(Gallery, NothingIsCutOrOverlaps) {
    ui.Settle();
    ui.Screenshot(gallery, "kx-gallery");
    const KXRect window = gallery.GetClientRect();
    // Starts with the label areas and grows by each child that passes through the loop, so every
    // child is compared with all labels and with the children before it.
    std::vector<KXRect> taken = gallery.GetLabelAreas();
    for (const KXObject* child : gallery.GetChildren()) {
        // Child windows float above the gallery and may cover controls, so they are left out, as
        // are hidden children.
        if (dynamic_cast<const KXWindow*>(child) || !child->IsVisible()) continue;
        const KXRect area = child->GetBounds();
        EXPECT_FALSE(area.IsEmpty()) << typeid(*child).name();
        // Testing two opposite corners is enough for a rectangle.
        EXPECT_TRUE(window.Touches(area.Position()) &&
                    window.Touches(area.Position() + area.Size()))
            << typeid(*child).name() << " leaves the window";
        for (const KXRect& other : taken) {
            EXPECT_FALSE(Overlap(area, other)) << typeid(*child).name() << " covers another";
        }
        taken.push_back(area);
    }
    for (const char* text : {"Check box", "Cast shadows", "Good", "UV", "Item 1", "Close"}) {
        EXPECT_TRUE(ui.Shows(text)) << text;
    }
}

TEST_F(Gallery, EveryControlAnswersTheMouseAndTheKeys) {
    ui.Click(Find<KXCheckBox>(gallery));
    EXPECT_FALSE(gallery.shadows);

    ui.ChooseInNextMenu("Best");
    ui.Click(Find<KXComboBox>(gallery));
    EXPECT_EQ(gallery.quality, 2);

    const Spot angle = Find<KXControlFloat>(gallery);
    ui.Drag(angle, angle.Moved(-100, 0), 1);
    EXPECT_FLOAT_EQ(gallery.angle, 355);
    // A press without movement opens the number for typing. The comma counts as a decimal point,
    // and the return character commits.
    ui.Click(angle);
    ui.Type("12,5\r");
    EXPECT_FLOAT_EQ(gallery.angle, 12.5f);

    ui.Click(gallery.GetNameBox());
    // Selects the old name, so the typed text replaces it. The name is stored when the next click
    // takes the focus away, which also switches the check box again.
    ui.Key('A', {key::kControl});
    ui.Type("Renamed");
    ui.Click(Find<KXCheckBox>(gallery));
    EXPECT_EQ(gallery.name, "Renamed");

    ui.MoveTo(Spot(gallery, gallery.GetLabelAreas()[0].Position() + KXPoint(3, 3)));
    EXPECT_TRUE(Find<KXHelpTip>(gallery).IsVisible());
    ui.Screenshot(Find<KXHelpTip>(gallery), "kx-gallery-tip");

    KXPanel& list = *gallery.GetListPane().GetContent();
    ui.Wheel(list, -2);
    // The wheel scrolls over time, so the position is polled until it arrives.
    EXPECT_TRUE(ui.WaitUntil([&] { return list.GetChildren()[0]->GetPosition().y == -140; }));

    ui.ChooseInNextMenu("Recent/Ship.obj");
    ui.ClickText("File");
    EXPECT_EQ(gallery.GetLastAction(), "Menu: item 4");
    EXPECT_EQ(ui.FindMenuItem("Save")->enabled, false);

    ui.AnswerNextDialog("NO");
    ui.ClickText("Message");
    EXPECT_EQ(gallery.GetLastAction(), "Message: NO");

    ui.InNextDialog([&](KXWindow& dialog) {
        ui.Type("Boat\r");
        // The return typed just before has already closed the dialog while this handler is still
        // running.
        EXPECT_TRUE(dialog.IsDestroyed());
    });
    ui.ClickText("Rename");
    EXPECT_EQ(gallery.name, "Boat");

    ui.ClickText("Close");
    // The window is gone, but the C++ object is a member of the fixture and can still be asked.
    EXPECT_TRUE(gallery.IsDestroyed());
}

/// For a person, or a script, at a real screen: shows the gallery until it is closed, and then
/// prints its values.
TEST(GalleryByHand, Run) {
    // Has to come first, since DoModal would otherwise wait for a person in an unattended run.
    SKIP_UNLESS_BY_HAND();
    ControlGallery gallery;
    gallery.CenterOnParent();
    gallery.DoModal();
    std::fputs(gallery.Describe().c_str(), stdout);
}

}  // namespace
}  // namespace voxtrel::test
