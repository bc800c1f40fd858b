/*
 * Clicks through the tool bar of a real editor window and checks the scene, the selection and the
 * state of the buttons. Buttons are found by their artwork, and models are counted once the editor
 * is idle. Answers to dialogs are set up before the click that opens them. The store test also
 * plays the web service, which must exist before the window opens and sends its query.
 */
#include "editor/toolbar/ToolsBar.h"

#include <algorithm>

#include "LoopbackStore.h"
#include "editor/support/EditorTest.h"
#include "editor/toolbar/ParametricDropdownWindow.h"
#include "editor/toolbar/StoreButton.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/core/KXArtwork.h"

namespace voxtrel::test {
namespace {

class ToolsBarTest : public EditorTest {
protected:
    KXButton* Button(const std::string& name) {
        for (KXButton* button : FindAll<KXButton>(Find<ToolsBar>(*editor))) {
            // Compares addresses, so the button must use the very image that GetArtwork returns
            // for the name.
            if (&button->GetImage() == &GetArtwork("toolbar/" + name)) return button;
        }
        throw std::out_of_range(name);
    }

    bool IsChooserOpen() {
        const auto choosers = FindAll<ParametricDropdownWindow>(*editor);
        // A chooser that was closed may still exist hidden, so finding one is not enough.
        return !choosers.empty() && choosers.front()->IsVisible();
    }

    size_t ModelCount() {
        WaitUntilIdle();
        // Counts the models for which IsGroupFolder is false, so folders are left out.
        return std::ranges::count(editor->GetScene().CollectModels(), false,
                                  &SceneModel::IsGroupFolder);
    }
};

TEST_F(ToolsBarTest, AddsAShapeFromAChooserThatClosesAsAMenuDoes) {
    Open();
    ui.Click(Button("create"));
    ASSERT_TRUE(IsChooserOpen());
    ui.Screenshot(Find<ParametricDropdownWindow>(*editor), "toolbar-shapes");
    ui.Click(Find<ParametricButton>(*editor, 4));
    EXPECT_EQ(ModelCount(), 1u);
    EXPECT_EQ(editor->GetSelection().GetSingleItem()->parametric.kind, ParametricKind::Torus);
    EXPECT_FALSE(IsChooserOpen());

    ui.Click(Button("create"));
    ASSERT_TRUE(IsChooserOpen());
    ui.Key(key::kEscape);
    EXPECT_FALSE(IsChooserOpen());
    ui.Click(Button("create"));
    EXPECT_TRUE(IsChooserOpen());
    // A second click on the button must close the chooser, not close it and open it again.
    ui.Click(Button("create"));
    EXPECT_FALSE(IsChooserOpen());
    ui.Click(Button("create"));
    EXPECT_TRUE(IsChooserOpen());
    ui.Click({Find<ToolsBar>(*editor), KXPoint(2, 2)});
    EXPECT_FALSE(IsChooserOpen());
    ui.Click(Button("create"));
    EXPECT_TRUE(IsChooserOpen());
}

TEST_F(ToolsBarTest, UndoesRedoesAndCloses) {
    Open();
    EXPECT_TRUE(Button("undo")->IsDimmed());
    AddShape();
    ui.AnswerNextDialog("OK");  // The layer has no path to extrude.
    ui.Click(Button("extrude"));
    EXPECT_EQ(ModelCount(), 2u);
    AddShape();
    EXPECT_FALSE(Button("undo")->IsDimmed());
    EXPECT_TRUE(Button("redo")->IsDimmed());

    // A double click undoes twice: three models become one, and one redo brings back the second.
    ui.DoubleClick(Button("undo"));
    EXPECT_EQ(ModelCount(), 1u);
    ui.Click(Button("redo"));
    EXPECT_EQ(ModelCount(), 2u);

    ui.AnswerNextDialog("NO");
    ui.Click(Button("cancel"));
    EXPECT_FALSE(editor->IsDestroyed());
    ui.Click(Button("ok"));
    // `editor` still owns the closed window, so it can be asked.
    EXPECT_TRUE(editor->IsDestroyed());
}

TEST_F(ToolsBarTest, ImportsAModel) {
    const TempFolder folder;
    Open();
    ui.ChooseInNextFileDialog({folder.Write("sail.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")});
    ui.AnswerNextDialog("OK");
    ui.Click(Button("import_model"));
    EXPECT_EQ(ModelCount(), 1u);
}

TEST_F(ToolsBarTest, CancellingTheEnvironmentPopupRestoresTheChannel) {
    Open();
    // Cancelling comes first, while there is nothing to undo: the button must stay dimmed then,
    // and light up only after the accepted change.
    for (const bool accept : {false, true}) {
        ui.InNextDialog([&](KXWindow& popup) {
            ui.Click(Find<KXCheckBox>(popup));
            // The change reaches the scene while the popup is still open, so Cancel has to put the
            // old value back.
            EXPECT_TRUE(editor->GetScene().environment.invert);
            ui.ClickText(accept ? "OK" : "Cancel");
        });
        ui.Click(Button("environment"));
        WaitUntilIdle();
        EXPECT_EQ(editor->GetScene().environment.invert, accept);
        EXPECT_EQ(Button("undo")->IsDimmed(), !accept);
    }
}

TEST_F(ToolsBarTest, ShowsTheNewPacksUntilTheStoreIsVisited) {
    // Created before Open, because its constructor sets the address that the query goes to.
    LoopbackStore store;
    Open();
    const std::string request = store.TakeRequest();
    EXPECT_TRUE(request.starts_with("POST "));
    for (const char* part :
         {"multipart/form-data", "name=\"gen\"\r\n\r\n2\r\n", "name=\"time\"\r\n\r\n0\r\n"}) {
        EXPECT_NE(request.find(part), std::string::npos) << part;
    }

    editor->SetSize({1280, 650});
    store.Reply("12");
    const StoreButtonNews& badge = Find<StoreButtonNews>(*editor);
    // The reply arrives while events are being handled, so the badge is waited for.
    ASSERT_TRUE(ui.WaitUntil([&] { return badge.IsVisible(); }));
    EXPECT_TRUE(ui.Shows("12"));
    Screenshot("toolbar-wide");

    // The help and store buttons show only where they keep clear of the tools.
    for (const int width : {1240, 1130, 1065}) {
        editor->SetSize({width, 650});
        ui.Settle();
        const bool shown = Button("help")->IsVisible();
        // Of these widths only 1240 has room; at 1130 and 1065 both buttons and the badge are
        // hidden.
        EXPECT_EQ(shown, width == 1240) << width;
        EXPECT_EQ(Button("store")->IsVisible(), shown) << width;
        EXPECT_EQ(badge.IsVisible(), shown) << width;
        if (shown) {
            EXPECT_GE(Button("help")->GetBounds().x, Button("create")->GetBounds().Right());
        }
    }
    Screenshot("toolbar-narrow");

    // Widened again, as the store button must be visible to be clicked.
    editor->SetSize({1280, 650});
    ui.Settle();
    ui.AnswerNextDialog("OK");  // The store has no address by default, which it says.
    ui.Click(Button("store"));
    EXPECT_FALSE(badge.IsVisible());
    EXPECT_GT(editor->GetPreferences().lastStoreVisit, 0);
    EXPECT_TRUE(ui.Opened().empty());
}

}  // namespace
}  // namespace voxtrel::test
