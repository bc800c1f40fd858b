/*
 * Drives an open editor's model browser the way a user would, by clicks, drags, menus and dialogs,
 * and checks the pane's items, the scene and the files on disk. Most tests write files under
 * Models/ before they open the editor, so that the browser finds them at once. The answer to a
 * menu or dialog is set up before the action that raises it. Thumbnails and imports may finish in
 * the background, so a test waits until the editor is idle before it reads such results.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "editor/library/LibraryTest.h"
#include "foundation/presets/ModelPreset.h"
#include "support/PackWriter.h"
#include "ui/kx/controls/KXBrowserSearch.h"
#include "ui/kx/dialogs/KXPopupDialog.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel::test {
namespace {

// Six corners on the axes and eight triangles, with indices that count from 1 as OBJ files do. The
// vertex lines hold no letter f, so the first one marks where the faces begin, and withNormal
// below cuts the text there.
constexpr char kOctahedron[] =
    "v 1 0 0\nv -1 0 0\nv 0 1 0\nv 0 -1 0\nv 0 0 1\nv 0 0 -1\n"
    "f 1 3 5\nf 3 2 5\nf 2 4 5\nf 4 1 5\nf 3 1 6\nf 2 3 6\nf 4 2 6\nf 1 4 6\n";

class ModelBrowserTest : public LibraryTest {
protected:
    // The preference belongs to the open editor, so it is set after Open(). Without it an import
    // could stop at a question that no test answers.
    void OpenWithoutImportQuestions() {
        Open();
        editor->GetPreferences().importOptions.askBeforeImport = false;
    }

    // The choice is registered before the click because the click is what opens the menu. The cast
    // is unchecked and relies on the pane's parent being a KXUIPanel.
    void ChooseFromPaneMenu(const std::string& entry) {
        ui.ChooseInNextMenu(entry);
        ui.Click(static_cast<KXUIPanel*>(Models().GetParent())->GetMenuButton());
    }

    /// Without group folders.
    Names ScenePaths() {
        // Paths keep the order of CollectModels(), so a comparison also checks the order of the
        // models in the scene.
        Names paths;
        for (const SceneModel* model : editor->GetScene().CollectModels()) {
            if (!model->IsGroupFolder()) paths.push_back(model->path);
        }
        return paths;
    }
};

TEST_F(ModelBrowserTest, AClickAddsAModelAndADragElsewhereDoesNot) {
    WriteLibraryFile("Models/gem.obj", kOctahedron);
    WriteLibraryFile("Models/opal.obj", kOctahedron);
    OpenWithoutImportQuestions();
    // Items are listed by name here: gem is item 0 and opal item 1.
    const Spot gem = Items(Models()).at(0);
    EXPECT_TRUE(ShowsSomething(Items(Models())[0]->GetThumbnail()));

    // The two drags bracket the limit between a drag and a click. A release 8 by 8 away adds
    // nothing, while one at 8 by 7 still counts as a click and adds the model.
    ui.Drag(gem, gem.Moved(8, 8));
    EXPECT_EQ(ScenePaths(), Names{});
    ui.Drag(gem, gem.Moved(8, 7));
    EXPECT_EQ(ScenePaths(), Names{"Models/gem.obj"});

    // The replace acts on the current model, so the import of the gem has to finish first. One
    // path afterwards, not two, shows that the opal took the gem's place.
    WaitUntilIdle();
    ChooseFromMenu(Items(Models()).at(1), "Replace Current Model");
    EXPECT_EQ(ScenePaths(), Names{"Models/opal.obj"});
}

TEST_F(ModelBrowserTest, ALibraryModelWithoutPolygonsIsNotAddedByAClickADropOrAReplace) {
    WriteLibraryFile("Models/gem.obj", kOctahedron);
    // Three vertices and a point element, but no face line, so the file can be read and yet gives
    // nothing to draw as a surface.
    WriteLibraryFile("Models/points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1 2 3\n");
    OpenWithoutImportQuestions();
    const Spot gem = Items(Models()).at(0);
    ui.Drag(gem, gem.Moved(8, 7));
    WaitUntilIdle();
    ASSERT_EQ(ScenePaths(), Names{"Models/gem.obj"});
    // Counts group folders too, which ScenePaths() leaves out, so a refused import that left an
    // empty folder behind would show.
    const size_t itemCount = editor->GetScene().CollectModels().size();

    // Runs one way of adding the points file and expects the same refusal from each: a message
    // that names the file and the reason, then a scene and a selection as they were. The dialog
    // handler is set first, since add() raises the dialog. A dialog of another type would make the
    // reference cast throw.
    const auto refuse = [&](const std::function<void()>& add) {
        ui.InNextDialog([&](KXWindow& dialog) {
            EXPECT_THAT(dynamic_cast<KXPopupDialog&>(dialog).GetMessage(),
                        ::testing::HasSubstr("points.obj: it has points but no faces"));
            ui.ClickText("OK");
        });
        add();
        WaitUntilIdle();
        EXPECT_EQ(ScenePaths(), Names{"Models/gem.obj"});
        EXPECT_EQ(editor->GetScene().CollectModels().size(), itemCount);
        EXPECT_EQ(editor->GetSelection().GetSingleItem()->path, "Models/gem.obj");
    };
    const Spot points = Items(Models()).at(1);
    // The same short drag that added the gem above, so it goes the way of a click. The next call
    // drops the item on the preview, and the last goes through the item's menu.
    refuse([&] { ui.Drag(points, points.Moved(8, 7)); });
    refuse([&] { ui.Drag(points, editor->GetPreview().GetDisplay()); });
    refuse([&] { ChooseFromMenu(points, "Replace Current Model"); });
    // One undo step in all, the gem's. A refused add must not leave a step that undoes nothing.
    EXPECT_EQ(UndoAll(), 1);
}

TEST_F(ModelBrowserTest, ListsAModelThatLandsInTheListedFolder) {
    WriteLibraryFile("Models/gem.obj", kOctahedron);
    Open();
    ASSERT_EQ(ItemNames(Models()), Names{"gem"});
    WriteLibraryFile("Models/opal.obj", kOctahedron);
    // The browser finds new files by looking at the disk at intervals, so the test polls until the
    // list has caught up.
    EXPECT_TRUE(ui.WaitUntil([&] { return ItemNames(Models()) == Names{"gem", "opal"}; }));
}

TEST_F(ModelBrowserTest, ShowInExplorerShowsAModelFileOrSaysThatItHasGone) {
    WriteLibraryFile("Models/gem.obj", kOctahedron);
    Open();
    editor->GetModelBrowser().SelectPath("Models/", "");
    const Spot gem = Items(Models()).at(0);
    ChooseFromMenu(gem, "Show in Explorer");
    // The first choice is carried out and recorded with the file's full path, not the path
    // relative to the library.
    EXPECT_EQ(ui.Opened(), Names{libraryRoot + "Models/gem.obj"});

    // The browser looks at the disk every second and drops an item whose file has gone, but not
    // while a menu is up: the file goes then, and the choice finds it gone.
    ui.InNextDialog([&](KXWindow& dialog) {
        EXPECT_EQ(dynamic_cast<KXPopupDialog&>(dialog).GetMessage(),
                  "The file could not be found:\n" + libraryRoot + "Models/gem.obj");
        ui.ClickText("OK");
    });
    ChooseFromMenu(gem, "Show in Explorer",
                   [&] { std::filesystem::remove(libraryRoot + "Models/gem.obj"); });
    // Still the one entry from the first choice: for a missing file the message takes the place of
    // opening Explorer.
    EXPECT_EQ(ui.Opened().size(), 1u);
}

TEST_F(ModelBrowserTest, KeepsThumbnailsAndTellsTheNameInATip) {
    WriteLibraryFile("Models/gem.obj", kOctahedron);
    Open();
    editor->GetModelBrowser().SelectPath("Models/", "");
    LibraryItem* item = Items(Models()).at(0);
    EXPECT_TRUE(ShowsSomething(item->GetThumbnail()));
    EXPECT_TRUE(editor->IsWorkerIdle());

    ui.MoveTo(item);
    // The item's own label may already read gem, so the tip is looked for as a further match of
    // the same text. It comes up after a delay, hence the wait.
    EXPECT_TRUE(ui.WaitUntil([&] { return ui.FindText("gem", 1).has_value(); }));
    // Moving the pointer off the item has to take the tip away at once, as there is no wait before
    // the next check.
    ui.MoveTo(editor->GetPreview().GetDisplay());
    EXPECT_FALSE(ui.FindText("gem", 1));
}

TEST_F(ModelBrowserTest, AThumbnailShadesAModelFileByItsOwnNormals) {
    const auto withNormal = [](const char* normal) {
        std::string text = kOctahedron;
        // Keeps the vertex lines and drops the faces, which are written anew below so that they
        // can refer to the normal.
        text.resize(text.find('f'));
        text += std::string("vn ") + normal + "\n";
        for (const char* face :
             {"1 3 5", "3 2 5", "2 4 5", "4 1 5", "3 1 6", "2 3 6", "4 2 6", "1 4 6"}) {
            text += "f";
            for (const char* index = face; *index; ++index)
                text += *index == ' ' ? std::string(" ") : std::string(1, *index) + "//1";
            text += "\n";
        }
        return text;
    };
    // The two files differ in nothing but the sign of the normal's y, so a thumbnail that ignored
    // the normals in the file would come out the same for both.
    WriteLibraryFile("Models/lit.obj", withNormal("0 1 0"));
    WriteLibraryFile("Models/unlit.obj", withNormal("0 -1 0"));
    Open();
    editor->GetModelBrowser().SelectPath("Models/", "");
    const std::vector<LibraryItem*> items = Items(Models());
    ASSERT_EQ(items.size(), 2u);
    WaitUntilIdle();
    EXPECT_NE(items[0]->GetThumbnail(), items[1]->GetThumbnail());
}

TEST_F(ModelBrowserTest, SavesAPresetAtOnceAndCompletesItWithItsThumbnail) {
    const std::string path = libraryRoot + "Models/chair.vx3";
    WriteLibraryFile("Models/chair.obj", kOctahedron);
    Open();
    SceneModel& model = AddShape();
    model.position.x = 0.25f;
    model.materialSlots.at(0).material->name = "Oak";
    NameNextPreset("chair");
    editor->GetModelBrowser().SaveVX3(&model);
    // Read without waiting for the editor to be idle: the preset must be a whole file as soon as
    // the save returns, even if its thumbnail is still to come.
    EXPECT_TRUE(LoadModelPreset(path)->isIntact);

    // Changes the model after the save but before the thumbnail is waited for. The file must keep
    // x at 0.25, so completing it may not write the model's present state.
    model.position.x = 9;
    WaitUntilIdle();
    EXPECT_EQ(Records("Models/chair.vx3").back(), std::pair(11u, size_t{26460}));
    const std::optional<ModelPreset> preset = LoadModelPreset(path);
    EXPECT_EQ(preset->root->position.x, 0.25f);
    EXPECT_EQ(preset->root->materialSlots.at(0).material->name, "Oak");
    EXPECT_TRUE(ShowsSomething(preset->thumbnail));

    // The folder holds chair.obj and chair.vx3, yet one chair is listed, with the preset's
    // thumbnail. Once original models are shown as well, both files appear under the same name.
    ASSERT_EQ(ItemNames(Models()), Names{"chair"});
    EXPECT_EQ(Items(Models())[0]->GetThumbnail(), preset->thumbnail);
    ChooseFromPaneMenu("Show Original Models");
    EXPECT_EQ(ItemNames(Models()), (Names{"chair", "chair"}));
    Screenshot("library_model_preset");
}

TEST_F(ModelBrowserTest, APresetsThumbnailShowsItsModelAloneAndNotTheRestOfItsFolder) {
    // The group folder is put into the scene before Open(), so the editor starts with it and it is
    // the first model.
    scene.models.push_back(std::make_shared<SceneModel>(SourceType::GroupFolder));
    Open();
    const std::shared_ptr<SceneModel> folder = editor->GetScene().models.at(0);
    const auto addToFolder = [&](ParametricKind kind) -> SceneModel& {
        // A new shape goes into the selected folder. Adding the box changes the selection, so the
        // folder is selected again for each shape.
        Select(SelectionSet::InitWithItem(folder.get()));
        return AddShape(kind);
    };
    SceneModel& box = addToFolder(ParametricKind::Box);
    SceneModel& sphere = addToFolder(ParametricKind::Sphere);
    ASSERT_EQ(box.parent, folder.get());
    ASSERT_EQ(sphere.parent, folder.get());
    // Moves the sphere aside but leaves it near the box, where it would show in the picture if the
    // whole folder were drawn.
    sphere.position.x = 0.6f;

    // Saves the model under the given name, waits for the thumbnail to reach the file and returns
    // the one stored there, not the one the browser shows.
    const auto thumbnailOf = [&](SceneModel& model, std::string name) {
        NameNextPreset(name);
        editor->GetModelBrowser().SaveVX3(&model);
        WaitUntilIdle();
        return LoadModelPreset(libraryRoot + "Models/" + name + ".vx3")->thumbnail;
    };
    const Bitmap beside = thumbnailOf(box, "beside");
    editor->RemoveItems(SelectionSet::InitWithItem(&sphere));
    ASSERT_EQ(editor->GetScene().CollectModels().size(), 2u) << "The folder and the box";
    // The folder comes first among the two models left, so the last one is the box.
    const Bitmap alone = thumbnailOf(*editor->GetScene().CollectModels().back(), "alone");
    EXPECT_TRUE(ShowsSomething(alone));
    // Saved once with the sphere beside it and once without, the box must give the same picture.
    // The check before this rules out two blank ones.
    EXPECT_EQ(beside, alone);
}

TEST_F(ModelBrowserTest, AClickOnAPresetAddsItsModelWithItsMaterials) {
    Open();
    SceneModel& box = AddShape();
    box.materialSlots.at(0).material->name = "Oak";
    NameNextPreset("crate");
    editor->GetModelBrowser().SaveVX3(&box);
    WaitUntilIdle();
    editor->GetModelBrowser().SelectPath("Models/", "");
    ASSERT_EQ(ItemNames(Models()), Names{"crate"});

    ui.Click(Items(Models()).at(0));
    WaitUntilIdle();
    EXPECT_EQ(editor->GetScene().CollectModels().size(), 3u) << "The folder and two boxes";
    // The model just added becomes the selection, which is how the test gets hold of it. Comparing
    // it with box makes sure that it is a new model and not the one the preset was saved from.
    const SceneModel* added = editor->GetSelection().GetSingleItem();
    ASSERT_TRUE(added && added != &box);
    EXPECT_EQ(added->materialSlots.at(0).material->name, "Oak");
    EXPECT_EQ(editor->GetScene().materials.size(), 2u);
}

TEST_F(ModelBrowserTest, APresetsThumbnailFramesItsModelWhereverThePreviewLooks) {
    Open();
    SceneModel& box = AddShape();
    // A box at a hundredth of its size, with the preview's pivot 40 units away, would hardly show
    // through the preview's own camera. The thumbnail therefore needs a framing of its own.
    box.scale = Float3(0.01f);
    // A reference to the live settings, so the later check sees any change that taking the
    // thumbnail made to them.
    PreviewSettings& camera = editor->GetPreview().GetPreviewState().settings;
    camera.pivot = Float3(40, 0, 0);
    NameNextPreset("speck");
    editor->GetModelBrowser().SaveVX3(&box);
    WaitUntilIdle();
    const Bitmap thumbnail = LoadModelPreset(libraryRoot + "Models/speck.vx3")->thumbnail;
    EXPECT_TRUE(ShowsSomething(thumbnail));
    EXPECT_EQ(camera.pivot, Float3(40, 0, 0)) << "The preview itself keeps looking where it did";
    editor->GetModelBrowser().SelectPath("Models/", "");
    Screenshot("library_framed_preset");
}

TEST_F(ModelBrowserTest, APresetNameStopsAtItsGreatestLengthAndSaysSo) {
    Open();
    SceneModel& box = AddShape();
    ui.InNextDialog([&](KXWindow& dialog) {
        // The text has 31 characters, of which the field takes the first 24, up to "Crate of the
        // northern wa". Backspace leaves 23 and clears the notice, and Enter saves under the name
        // that ends in "northern w".
        ui.Type("Crate of the northern warehouse");
        EXPECT_TRUE(ui.Shows("A name has at most 24 characters."));
        ui.Screenshot(dialog, "library_preset_name_full");
        ui.Key(key::kBackspace);
        EXPECT_FALSE(ui.Shows("A name has at most 24 characters."));
        ui.Key(key::kEnter);
    });
    editor->GetModelBrowser().SaveVX3(&box);
    WaitUntilIdle();
    EXPECT_TRUE(IsRegularFile(libraryRoot + "Models/Crate of the northern w.vx3"));
}

TEST_F(ModelBrowserTest, SavingOverANameThatDiffersInCaseReplacesThatFile) {
    WriteLibraryFile("Models/Chair.vx3", "old");
    Open();
    SceneModel& box = AddShape();
    NameNextPreset("chair");
    // Answers the question about replacing the file, which comes up although the names differ in
    // case.
    ui.AnswerNextDialog("YES");
    editor->GetModelBrowser().SaveVX3(&box);
    WaitUntilIdle();

    // Lists the folder instead of asking for a name, because a file system that ignores case would
    // find the file under either spelling. The file keeps its old spelling, Chair.vx3.
    Names files;
    for (const auto& entry : std::filesystem::directory_iterator(libraryRoot + "Models"))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, Names{"Chair.vx3"});
    EXPECT_TRUE(LoadModelPreset(libraryRoot + "Models/Chair.vx3")->isIntact);
}

TEST_F(ModelBrowserTest, SearchStartsAtTheThirdCharacterAndLooksIntoPacks) {
    SceneModel box(SourceType::Parametric);
    box.path = "Box Model.parametric";
    // Writing an empty file first makes the Models folder and yields the full path that the preset
    // is then saved to.
    const std::string desk = WriteLibraryFile("Models/desk.vx3", "");
    ASSERT_TRUE(SaveModelPreset(desk, box, scene, {}, ThumbnailPlace::Last));
    // The pack's Armchair holds the same bytes as desk.vx3, so adding it must bring in the box's
    // path.
    WritePack(libraryRoot + "Models/Home.vxpack", "h", {{"Seats/Armchair.vx3", ReadBytes(desk)}});
    Open();

    ui.Click(Find<KXBrowserSearch>(Models()));
    // Two characters do not filter yet, so the folder's own desk stays listed although its name
    // has no "ch". The third makes it "CHA", which finds Armchair in a folder inside the pack,
    // whatever the case.
    ui.Type("CH");
    EXPECT_EQ(ItemNames(Models()), Names{"desk"});
    ui.Type("A");
    ASSERT_EQ(ItemNames(Models()), Names{"Armchair"});

    ChooseFromMenu(Items(Models())[0], "");
    // An item inside a pack has no file of its own that Explorer could show, but a click still
    // adds it.
    EXPECT_FALSE(ui.FindMenuItem("Show in Explorer"));
    ui.Click(Items(Models())[0]);
    EXPECT_EQ(ScenePaths(), Names{box.path});

    ui.ClickText("Models");
    ui.Key(key::kEscape);
    EXPECT_EQ(ItemNames(Models()), Names{"desk"});
}

TEST_F(ModelBrowserTest, FavouritesLastAndTakeSavedPresets) {
    const TempFolder outside;
    outside.Write("Mine/readme.txt", "x");
    // The content is no real preset. The tree and the list need just the file's name and
    // extension.
    WriteLibraryFile("Models/Gems/gem.vx3", "x");
    Open();
    ChooseFromMenu(*ui.FindText("Gems (1)"), "Add to Favorites");
    ui.ChooseInNextFileDialog({outside.Path("Mine")});
    ChooseFromMenu(*ui.FindText("Favorites"), "Add external folder");
    ui.ClickText("Favorites");

    // The virtual root itself has no folder to save into.
    const auto saveInto = [&](std::string row) {
        ui.InNextDialog([&](KXWindow&) {
            ui.ClickText("Favorites");
            if (!row.empty()) ui.ClickText(row);
            ui.ClickText("OK");
        });
        editor->GetModelBrowser().SaveVX3(editor->GetSelection().GetSingleItem());
        WaitUntilIdle();
    };
    AddShape();
    saveInto("");
    saveInto("Mine");
    EXPECT_TRUE(FileExists(libraryRoot + "Models/Box Model.vx3"));
    EXPECT_TRUE(FileExists(outside.Path("Mine/Box Model.vx3")));
    // Leaves Mine selected when the editor closes. After the next Open() its Box Model is listed
    // without a click, so both the favourite and the selection have lasted.
    ui.ClickText("Mine");
    SaveAndClose();

    Open();
    EXPECT_EQ(ItemNames(Models()), Names{"Box Model"});
    ChooseFromMenu(*ui.FindText("Mine"), "Remove from Favorites");
    EXPECT_EQ(editor->GetModelBrowser().GetExternalFolders(), "Models/Gems/|");
    // Removing the selected favourite moves the selection up to Favorites, which lists the gem
    // from the folder that remains.
    EXPECT_EQ(editor->GetModelBrowser().GetSelectedFolder(), "Favorites");
    EXPECT_EQ(ItemNames(Models()), Names{"gem"});
}

TEST_F(ModelBrowserTest, ImportsFilesFromTheLastToTheFirst) {
    const TempFolder outside;
    const Names files{WriteLibraryFile("Other/a_1.obj", kOctahedron),
                      outside.Write("b.obj", kOctahedron)};
    OpenWithoutImportQuestions();
    ui.ChooseInNextFileDialog(files);
    ChooseFromPaneMenu("Import 3D Object");
    // The file picked last comes first in the scene. A file inside the library is stored relative
    // to its root, one outside keeps its full path.
    EXPECT_EQ(ScenePaths(), (Names{files[1], "Other/a_1.obj"}));

    ui.ChooseInNextFileDialog({files[0]});
    ChooseFromPaneMenu("Import 3D Sequence");
    EXPECT_EQ(editor->GetSelection().GetSingleItem()->sourceType, SourceType::Sequence);
}

TEST_F(ModelBrowserTest, ShowsTheSampleModels) {
    SKIP_WITHOUT_SAMPLES();
    ASSERT_TRUE(MakeFolders(libraryRoot + "Models/"));
    for (const char* folder :
         {"obj/assorted", "obj/spot", "obj/cornell-box", "c4d/bar", "c4d/fly-game"}) {
        // Copies the contents of each folder straight into Models/, so files of the same name can
        // meet there. The first one stays, where the copy would otherwise fail.
        std::filesystem::copy(SamplePath(folder), libraryRoot + "Models/",
                              std::filesystem::copy_options::skip_existing |
                                  std::filesystem::copy_options::recursive);
    }
    Open();
    ChooseFromPaneMenu("Maximize Panel");
    ChooseFromPaneMenu("Vertical Browser Divider");
    editor->GetModelBrowser().SetSplit({.vertical = true, .firstPartSize = {180, 0}});
    Screenshot("library_samples");
    // Makes sure that the loop below has items to check, since it would pass on an empty list.
    ASSERT_GT(Items(Models()).size(), 10u);
    for (const LibraryItem* item : Items(Models())) {
        EXPECT_FALSE(item->GetThumbnail().IsEmpty()) << item->GetName();
    }
}

}  // namespace
}  // namespace voxtrel::test
