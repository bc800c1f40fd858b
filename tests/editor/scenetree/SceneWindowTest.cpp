/*
 * Tests the scene tree of the editor through its rows, its footer, its menus and its drags. A test
 * usually fills the scene first, opens the editor and from then on reads the scene from the
 * editor. Rows() and Highlighted() tell what the tree shows, while Outline() tells what the scene
 * holds, collapsed folders included. Rows are addressed by their place from the top, which changes
 * with every row that is added, moved or folded away. Menu choices are queued before the click
 * that opens the menu.
 */
#include "editor/scenetree/SceneWindow.h"

#include "editor/scenetree/Outline.h"
#include "editor/scenetree/rows/ModelSlot.h"
#include "editor/scenetree/rows/OutputDropdownWindow.h"
#include "editor/scenetree/rows/SceneDragWindow.h"
#include "editor/support/EditorTest.h"
#include "foundation/presets/ModelPreset.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/dialogs/KXHelpTip.h"

namespace voxtrel::test {
namespace {

using Groups = std::array<bool, kRenderGroupCount>;

class SceneWindowTest : public EditorTest {
protected:
    /// The pane is maximised, so that all rows are in view and no frame has to be waited for.
    void OpenWith(std::string_view outline) {
        FillScene(scene, outline);
        OpenMaximized();
    }

    void OpenMaximized() {
        Open();
        // The button in the tree's top right corner opens the menu, so the answer has to be
        // waiting.
        ui.ChooseInNextMenu("Maximize Panel");
        ui.Click({Tree(), {Tree().GetSize().x - 12, 12}});
    }

    SceneWindow& Tree() { return Find<SceneWindow>(*editor); }
    SceneSlot& Row(size_t place) { return *Tree().GetRows().GetRowsByPosition().at(place); }
    // The default height aims well inside the row, which in a drag means onto it. A small y aims
    // at its upper edge, which means in front of it.
    Spot At(size_t place, int y = 12) { return {Row(place), {200, y}}; }
    Spot FromCorner(int dx, int dy) { return {Tree(), Tree().GetSize() + KXPoint(dx, dy)}; }
    Spot FolderButton() { return {Tree(), {15, Tree().GetSize().y - 15}}; }
    // The letter has to exist, as the null for an unknown one is not checked here. A folder made
    // by the tree is found under 'G'.
    SceneModel& Item(char name) { return *FindItem(editor->GetScene(), name); }
    std::string Outline() { return GetOutline(editor->GetScene().models); }
    bool CanUndo() { return editor->GetUndoStack().CanUndo(); }

    /// A model row gives its name, a mesh row '-' and a material row '*'.
    static std::string Describe(const std::vector<SceneSlot*>& rows) {
        std::string text;
        for (const SceneSlot* row : rows) {
            const RowKey& key = row->GetKey();
            text += key.IsModel() ? key.model->name.front() : key.IsMesh() ? '-' : '*';
        }
        return text;
    }
    std::string Rows() { return Describe(Tree().GetRows().GetRowsByPosition()); }
    std::string Highlighted() { return Describe(Tree().GetRows().GetSelectedRows()); }

    // An empty item opens the menu without choosing anything, so that its entries can be looked
    // at.
    void Choose(size_t place, std::string item) {
        ui.ChooseInNextMenu(std::move(item));
        ui.RightClick(At(place));
    }
};

TEST_F(SceneWindowTest, SelectsByMouseAndKeyboard) {
    OpenWith("CB(ED)A");
    EXPECT_EQ(Rows(), "CBEDA");
    ui.Click(At(2));
    // E and D lie in the same folder, so Shift adds D to the selection.
    ui.Holding({key::kShift}, [&] { ui.Click(At(3)); });
    EXPECT_EQ(Highlighted(), "ED");
    EXPECT_EQ(editor->GetSelection().CountSelected(), 2u);
    // A lies outside that folder, so here Shift starts a new selection.
    ui.Holding({key::kShift}, [&] { ui.Click(At(4)); });
    EXPECT_EQ(Highlighted(), "A");

    // M alone unfolds the materials of the selected model, and Down steps onto its material row.
    // The second Down is at the end of the tree and stays there.
    ui.Key('M');
    ui.Key(key::kDown);
    EXPECT_EQ(Rows(), "CBEDA*");
    EXPECT_EQ(editor->GetSelection().GetSlotModel(), &Item('A'));
    ui.Key(key::kDown);
    EXPECT_EQ(Highlighted(), "*");

    // The arrow at the left of folder B folds it, which takes E and D out of the rows.
    ui.Click({Row(1), {12, 12}});
    EXPECT_EQ(Rows(), "CBA*");
    // 100 pixels below the last row is empty space, where a double click clears the selection.
    ui.DoubleClick(At(3).Moved(0, 100));
    EXPECT_EQ(Highlighted(), "");
    EXPECT_TRUE(editor->GetSelection().IsEmpty());
}

TEST_F(SceneWindowTest, SwitchesBetweenMaterialsAndMeshes) {
    OpenWith("F(A)");
    // With Shift the materials of the whole tree unfold, with nothing selected beforehand.
    ui.Key('M', {key::kShift});
    // Footer buttons are found by their distance from the bottom right corner: this one shows
    // meshes, the one at -165 materials.
    ui.Click(FromCorner(-130, -15));
    EXPECT_EQ(Rows(), "FA-");
    ui.Click(At(2));
    ui.Click(Find<KXButton>(Row(2)));
    EXPECT_FALSE(Item('A').IsMeshEnabled(0));

    ui.Click(FromCorner(-165, -15));
    EXPECT_EQ(Rows(), "FA*");
    EXPECT_EQ(Highlighted(), "F");
}

TEST_F(SceneWindowTest, ChoosesOutputGroups) {
    FillScene(scene, "A");
    scene.models[0]->renderGroups = {true, false, true};
    OpenMaximized();
    // Drawn over itself, the antialiased digits come out bolder.
    EXPECT_EQ(std::ranges::count(ui.VisibleTexts(), "1 - 3"), 5);
    ui.Screenshot(Row(0), "scene_tree_group_digits");
    const Spot button(Row(0), {Row(0).GetSize().x - 100, 10});
    ui.Click(button);
    const auto& chooser = Find<OutputDropdownWindow>(*editor);
    // The chooser's cells are 31 pixels apart, so group 1 is clicked at x = 28 and group 3 at x =
    // 90.
    const auto click = [&](int group) { ui.Click({chooser, {31 * group - 3, 17}}); };

    // A plain click on a group that is on takes it away: 1 and 3 become 1. On a group that is off,
    // it replaces the others, so 4 stands alone. Shift adds to them.
    click(3);
    EXPECT_EQ(Item('A').renderGroups, (Groups{true}));
    click(4);
    EXPECT_EQ(Item('A').renderGroups, (Groups{false, false, false, true}));
    ui.Holding({key::kShift}, [&] { click(2); });
    EXPECT_EQ(Item('A').renderGroups, (Groups{false, true, false, true}));
    // The sixth cell is no render group but changes the model's emitter role.
    click(6);
    EXPECT_EQ(Item('A').emitterRole, EmitterRole::Emitter);
    ui.Screenshot(chooser, "scene_tree_chooser");

    // A click on the button that opened the chooser must close it and not open it anew.
    ui.Click(button);
    EXPECT_TRUE(FindAll<OutputDropdownWindow>(*editor).empty());
    ui.Click(button);
    EXPECT_TRUE(Find<OutputDropdownWindow>(*editor).IsVisible());
}

TEST_F(SceneWindowTest, MovesNestsAndGroupsByDragging) {
    OpenWith("CB(ED)A");
    // B cannot go into its own child D. The attempt must not leave an undo step either.
    ui.Drag(At(1), At(3));
    EXPECT_EQ(Outline(), "CB(ED)A");
    EXPECT_FALSE(CanUndo());

    // Released at the upper edge of C's row, A lands above C.
    ui.Drag(At(4), At(0, 3));
    EXPECT_EQ(Rows(), "ACBED");
    // Released inside the folder's row, C becomes B's top child.
    ui.Drag(At(1), At(2));
    EXPECT_EQ(Outline(), "AB(CED)");
    EXPECT_EQ(editor->GetSelection().GetRoot(), &Item('B'));
    // The folder button wraps whatever is dropped on it in a new folder, at the same place.
    ui.Drag(At(0), FolderButton());
    EXPECT_EQ(Outline(), "G(A)B(CED)");
    EXPECT_EQ(editor->GetSelection().GetRoot(), &Item('G'));

    // One undo for each of the three drags that changed something.
    for (int i = 0; i < 3; ++i) ui.Key('Z', {key::kControl});
    EXPECT_EQ(Rows(), "CBEDA");
}

TEST_F(SceneWindowTest, ADragShowsItsRowsAndItsLineAndEndsWithItsRow) {
    OpenWith("B(ED)A");
    ui.Click(At(0));
    ui.Holding({key::kShift}, [&] { ui.Click(At(1)), ui.Click(At(2)); });
    ui.MoveTo(At(1));
    // The button stays down through the checks, as the picture and the line exist only during a
    // drag.
    ui.Press();
    ui.MoveTo(At(3).Moved(0, 100));
    EXPECT_EQ(Find<SceneDragWindow>(*editor).GetSize(), KXPoint(57, 72));
    ui.Screenshot(Find<SceneDragWindow>(*editor), "scene_tree_drag_picture");
    // The second window is the line that marks where the rows would land. It may appear later than
    // the picture.
    ASSERT_TRUE(ui.WaitUntil([&] { return FindAll<KXWindow>(*editor).size() == 2; }));
    EXPECT_EQ(ui.PixelAt(Find<KXWindow>(*editor, 1), {5, 2}), (KXColor{180, 50, 35}));

    // Deleting the rows in mid-drag has to end the drag, with both of its windows. The release
    // afterwards must then move nothing.
    ui.Key(key::kDelete);
    EXPECT_TRUE(FindAll<KXWindow>(*editor).empty());
    ui.Release();
    EXPECT_EQ(Outline(), "A");
}

TEST_F(SceneWindowTest, TheDragPictureStaysWithItsRowWhileTheTreeScrolls) {
    // 38 models, more than the pane can show, so that it has something to scroll.
    OpenWith("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkl");
    ui.MoveTo(At(0));
    ui.Press();
    // Four pixels above the lower edge, where a held drag makes the tree scroll by itself.
    ui.MoveTo(FromCorner(-300, -4));
    const SceneDragWindow& picture = Find<SceneDragWindow>(*editor);
    const KXPoint before = picture.GetPosition();
    const int rowTop = Row(0).ClientToScreen({}).y;
    ui.Wait(300);
    const int scrolled = Row(0).ClientToScreen({}).y - rowTop;
    ASSERT_LT(scrolled, -20);
    // Moves one pixel to the right, to have the picture placed again. It has to shift by that
    // pixel and by the distance its row has scrolled, which is negative because the rows went up.
    ui.MoveTo(FromCorner(-299, -4));
    EXPECT_EQ(picture.GetPosition(), before + KXPoint(1, scrolled));
    ui.Key(key::kEscape);
    ui.Release();
}

TEST_F(SceneWindowTest, SharesDuplicatesAndTakesMaterials) {
    OpenWith("AB");
    ui.Key('M', {key::kShift});
    // Asks the scene each time, since the slot's material is replaced during the test.
    const auto material = [&](char name) { return Item(name).materialSlots.at(0).material; };
    // Rows are now A, its material, B and its material, so places 1 and 3 are the material rows.
    Choose(1, "Duplicate and Replace");
    EXPECT_TRUE(material('A')->name.ends_with(" copy"));
    ui.Holding({key::kAlt}, [&] { ui.Drag(At(1), At(3)); });
    // The same object and not a copy: Alt makes the two models share it.
    EXPECT_EQ(material('B'), material('A'));

    Choose(1, "Copy Material");
    // Both models share this material, so both lose it.
    editor->RemoveMaterial(material('A').get());
    EXPECT_TRUE(ui.Shows("No Material"));
    SceneMaterial preset;
    preset.name = "Gold";
    // The drop goes to the row under the mouse. Only B takes the preset, and A stays without a
    // material.
    ui.MoveTo(At(2));
    Tree().DropMaterial(&preset);
    EXPECT_EQ(material('B')->name, "Gold");
    EXPECT_FALSE(material('A'));
    Choose(3, "");
    // The copied material was removed from the scene, so there is nothing left to paste.
    EXPECT_FALSE(ui.FindMenuItem("Paste Material")->enabled);
}

TEST_F(SceneWindowTest, ACopiedBevelOutlivesItsMaterialsItsWindowAndPresetsApply) {
    FillScene(scene, "AB");
    for (const auto& item : scene.models) item->sourceType = SourceType::LayerExtrusion;
    OpenMaximized();
    const auto gold = editor->GetScene().materials.emplace_back(std::make_shared<SceneMaterial>());
    gold->name = "Gold";
    Item('A').materialSlots = {{gold}};
    Item('A').extrusion.bevels[0].extrude = 7;
    // A pasted bevel must leave the model's position alone, which this value makes visible.
    Item('B').position.x = 2;
    const std::string path = libraryRoot + "gold.vx3";
    ASSERT_TRUE(SaveModelPreset(path, Item('A'), editor->GetScene(), {}, ThumbnailPlace::First));
    const auto expectBevelOnB = [&] {
        EXPECT_EQ(Item('B').extrusion.bevels[0].extrude, 7);
        EXPECT_EQ(Item('B').position.x, 2);
        // Finding the material's index shows that it belongs to the scene and is not merely held
        // by the slot; at() throws if it does not.
        const SceneMaterial* material = Item('B').materialSlots.at(0).material.get();
        EXPECT_EQ(
            editor->GetScene().materials.at(editor->GetScene().IndexOfMaterial(material))->name,
            "Gold");
    };

    Choose(0, "Copy Bevel");
    // The copied bevel has to bring its material back, even after it was removed and the editor
    // closed.
    editor->RemoveMaterial(gold.get());
    SaveAndClose();
    OpenMaximized();
    Choose(1, "Paste Bevel");
    expectBevelOnB();

    ui.Key('Z', {key::kControl});
    // The undo takes the bevel back to its value before the paste, so the drop below has something
    // to change.
    EXPECT_EQ(Item('B').extrusion.bevels[0].extrude, 1);
    ui.MoveTo(At(1));
    Tree().DropBevelPreset(path);
    expectBevelOnB();

    // The preset was saved with one material slot, so with two the model no longer matches it.
    Item('A').materialSlots.resize(2);
    ui.ChooseInNextFileDialog({path});
    ui.InNextDialog([&](KXWindow&) {
        EXPECT_TRUE(ui.Shows("VX3 does not have same number of materials."));
        ui.ClickText("OK");
        ui.MoveTo(At(0));  // The right button is still to be released.
    });
    Choose(0, "Replace Materials From VX3");
}

TEST_F(SceneWindowTest, OnlyAFolderOrEmptySpaceTakesAModelFile) {
    OpenWith("F()A");
    const std::string path = libraryRoot + "thing.vx3";
    ASSERT_TRUE(SaveModelPreset(path, Item('A'), editor->GetScene(), {}, ThumbnailPlace::Last));
    // In turn: a model refuses the file, a folder takes it in, empty space puts it at the top of
    // the scene, and the folder button refuses it.
    for (const auto& [spot, outline] : {std::pair{At(1), "F()A"},
                                        {At(0), "F(A)A"},
                                        {At(0).Moved(0, 200), "AF(A)A"},
                                        {FolderButton(), "AF(A)A"}}) {
        ui.MoveTo(spot);
        Tree().DropModelFile(path, "");
        EXPECT_EQ(Outline(), outline);
    }
}

TEST_F(SceneWindowTest, EachOfTwoQuickClicksTogglesAddToGroup) {
    OpenMaximized();
    KXButton& addToGroup = Find<KXButton>(Tree(), 2);
    ui.Click(addToGroup);
    EXPECT_FALSE(Tree().GetAddToGroup());
    // Two clicks switch it on and off again. If the second were swallowed as part of a double
    // click, it would stay on.
    ui.DoubleClick(addToGroup);
    EXPECT_FALSE(Tree().GetAddToGroup());
    EXPECT_FALSE(addToGroup.IsActive());
}

TEST_F(SceneWindowTest, AddsFoldersAndRemovesObjects) {
    OpenWith("F(A)B");
    ui.Click(At(1));
    // The new folder is made beside the selected A, above it and within F, and becomes the
    // selection.
    ui.Click(FolderButton());
    EXPECT_EQ(Outline(), "F(G()A)B");
    EXPECT_EQ(Highlighted(), "G");
    // Row 3 is B by now, and its second button removes it.
    ui.Click(Find<KXButton>(Row(3), 1));
    EXPECT_EQ(Rows(), "FGA");

    ui.ChooseInNextMenu("Remove All Objects");
    ui.RightClick(At(2).Moved(0, 100));
    EXPECT_EQ(Rows(), "");
    ui.Key('Z', {key::kControl});
    EXPECT_EQ(Rows(), "FGA");
}

TEST_F(SceneWindowTest, ScrollsToTheSelectionAndRemembersWhereItWas) {
    FillScene(scene, std::string(30, 'A'));
    Open();
    // The first model of the list is the bottom row, number 29, so the tree has to scroll all the
    // way down.
    Select(SelectionSet::InitWithItem(editor->GetScene().models.front().get()));
    // It scrolls just far enough: the row's lower edge meets the lower edge of the list.
    EXPECT_EQ(Row(29).GetPosition().y + kTreeRowHeight, Tree().GetRows().GetSize().y);
    const int offset = Tree().GetListOffset();
    SaveAndClose();
    Open();
    EXPECT_EQ(Tree().GetListOffset(), offset);
    ui.Wheel(Tree(), 1);
    // One notch of the wheel is worth 70 pixels, which are reached only after a while.
    EXPECT_TRUE(ui.WaitUntil([&] { return Tree().GetListOffset() == offset + 70; }));
}

TEST_F(SceneWindowTest, ANameTooLongForItsRowEndsInAnEllipsisWhereTheRowsControlsBegin) {
    const std::string name = "A model whose name is far too long for its row";
    FillScene(scene, "A");
    scene.models[0]->name = name;
    Open();
    const std::vector<std::string> texts = ui.VisibleTexts();
    const auto shortened = std::ranges::find_if(texts, [&](const std::string& text) {
        // The ellipsis takes three bytes in UTF-8. What stands before it has to be the beginning
        // of the name.
        return text.ends_with("\u2026") && name.starts_with(text.substr(0, text.size() - 3));
    });
    EXPECT_NE(shortened, texts.end()) << "It is not shortened";

    // Letters run up to the edge of the name's rectangle, and none beyond it.
    SceneSlot& row = Row(0);
    const int clip = row.GetSize().x - 132;
    const auto hasLetters = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            for (int y = 4; y < 20; ++y) {
                const KXColor pixel = ui.PixelAt(row, {x, y});
                // Letters are nearly white, so the darkest of the three colours has to be bright;
                // a strong colour alone does not count.
                if (std::min({pixel.r, pixel.g, pixel.b}) > 150) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasLetters(clip - 24, clip));
    EXPECT_FALSE(hasLetters(clip, clip + 8));

    // In a tree at its least width, the group button gives the name its room.
    Tree().SetSize({196, Tree().GetSize().y});
    ui.Settle();
    Screenshot("scene_tree_narrow");
    EXPECT_TRUE(hasLetters(48, row.GetSize().x - 65));
}

TEST_F(SceneWindowTest, ANarrowFooterLaysNothingOverAnotherPart) {
    Open();
    SceneWindow& tree = Tree();
    // The comparisons are strict, so parts that only touch do not overlap.
    const auto overlap = [](const KXRect& a, const KXRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    // As the footer narrows, the "View:" label goes first and the "Add to Group" text next. The
    // buttons have to remain at every width.
    const struct {
        int width;
        bool viewLabel, badge;
    } cases[] = {{250, true, true}, {215, false, true}, {170, false, false}};
    for (const auto& [width, viewLabel, badge] : cases) {
        tree.SetSize({width, tree.GetSize().y});
        tree.Redraw();
        ui.Settle();
        const KXPoint size = tree.GetSize();
        std::vector<KXRect> parts;
        for (const KXButton* button : FindAll<KXButton>(tree)) {
            const KXRect bounds = button->GetBounds();
            // Takes the tree's own buttons within 34 pixels of its lower edge, and so leaves out
            // those that belong to rows.
            if (button->GetParent() == &tree && bounds.y > size.y - 34) parts.push_back(bounds);
        }
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(ui.Shows("View:"), viewLabel) << width;
        EXPECT_EQ(ui.Shows("Add to Group"), badge) << width;
        // The two texts are not buttons to be found in the tree, so their rectangles are given
        // here, measured from the right edge like the footer's parts.
        if (viewLabel) parts.push_back({size.x - 215, size.y - 23, 30, 12});
        if (badge) parts.push_back({size.x - 102, size.y - 23, 70, 12});
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(overlap(parts[i], parts[j])) << width << ": " << i << ", " << j;
            }
        }
    }
}

TEST_F(SceneWindowTest, NamesAMissingFileInRed) {
    FillScene(scene, "WF(G)");
    SceneModel& walk = *FindItem(scene, 'W');
    // The new names keep their first letters, because Item() looks the models up by them.
    walk.name = "Walk";
    walk.path = "gone_001.obj";
    walk.sourceType = SourceType::Sequence;
    walk.frameCount = 120;
    walk.renderGroups = {false, true, false, false, true};
    SceneModel& gear = *FindItem(scene, 'G');
    gear.name = "Gear";
    gear.parametric.kind = ParametricKind::Gear;
    gear.expanded = true;
    OpenMaximized();
    Select(SelectionSet::InitWithItem(&Item('G')));
    Screenshot("scene_tree");

    EXPECT_TRUE(ui.Shows("Walk (120 frames)"));
    const auto color = [&](size_t place) {
        return dynamic_cast<ModelSlot&>(Row(place)).GetNameColor();
    };
    EXPECT_EQ(color(0), (KXColor{255, 50, 50}));
    EXPECT_EQ(color(1), kWhite);
    // A path into a pack is not shown in red but in grey. The colour follows the path at once,
    // without the rows being rebuilt.
    Item('W').path = "Models/Cars.vxpack>Coupe.obj";
    EXPECT_EQ(color(0), (KXColor{205, 205, 205}));
}

TEST_F(SceneWindowTest, AMissingFileHasATipOverItsName) {
    FillScene(scene, "WF(G)");
    FindItem(scene, 'W')->sourceType = SourceType::ImportedFile;
    FindItem(scene, 'W')->path = "gone.obj";
    Open();
    const auto showsTip = [&] { return !FindAll<KXHelpTip>(*editor).empty(); };
    ui.MoveTo({Row(0), {70, 10}});
    ASSERT_TRUE(ui.WaitUntil(showsTip, 10'000));
    EXPECT_TRUE(ui.Shows("MISSING FILE:"));
    Screenshot("scene_tree_missing_file_tip");

    // A file that is there again has no such tip.
    WriteLibraryFile("gone.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // The rows are rebuilt so that they take notice of the file.
    editor->GetSceneTree().RebuildRows();
    // The mouse first has to leave the name and the old tip to go, or that tip could be taken for
    // a new one.
    ui.MoveTo({Row(1), {70, 10}});
    ASSERT_TRUE(ui.WaitUntil([&] { return !showsTip(); }, 10'000));
    ui.MoveTo({Row(0), {70, 10}});
    // The absence of a tip can only be shown by waiting: two seconds have to pass without one.
    EXPECT_FALSE(ui.WaitUntil(showsTip, 2000));
}

}  // namespace
}  // namespace voxtrel::test
