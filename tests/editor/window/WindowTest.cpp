/*
 * Drives the editor window by menus, keys, mouse and direct calls, and checks the scene,
 * selection, undo steps, stored layout and messages that follow. What a test puts into scene
 * before Open is what the window shows, and SaveAndClose followed by Open tells whether a change
 * was kept. Answers to dialogs, file dialogs and menus are queued before the action that brings
 * them up, in the order in which they will appear. A dialog without a queued answer fails the
 * test, so a test that queues nothing also checks that nothing is asked.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "editor/editing/UIPrefsFile.h"
#include "editor/support/EditorTest.h"
#include "foundation/images/PngFile.h"
#include "foundation/log/Log.h"
#include "foundation/presets/ModelPreset.h"
#include "platform/system/Process.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/dialogs/KXPopupDialog.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel::test {
namespace {

using ::testing::HasSubstr;

class WindowTest : public EditorTest {
protected:
    /// The window's titles come before those of the panes.
    void Choose(std::string_view menu, std::string item) {
        // The choice is queued before the click, because the click is what opens the menu.
        ui.ChooseInNextMenu(std::move(item));
        ui.ClickText(menu);
    }

    // Queues a check and an answer for the next dialog. The lambda copies both strings, since it
    // runs after this function has returned. The cast to a reference throws if the dialog is of
    // another class, so a wrong kind of dialog cannot pass unnoticed.
    void ExpectMessage(std::string part, std::string answer) {
        ui.InNextDialog([=, this](KXWindow& dialog) {
            EXPECT_THAT(dynamic_cast<KXPopupDialog&>(dialog).GetMessage(), HasSubstr(part));
            ui.ClickText(answer);
        });
    }

    /// Opens the window on a scene of the one model file, and waits until it has tried to load it.
    void OpenOnModelFile(const std::string& path) {
        // The new model is reached as models[0], so the scene must be empty before the call. A
        // dialog that the load is to raise must have been queued by then too.
        scene.models.push_back(std::make_shared<SceneModel>(SourceType::ImportedFile));
        scene.models[0]->path = path;
        Open();
        editor->LoadAllModels();
        WaitUntilIdle();
    }

    // Reads the file on disk and not the open window's preferences, so call it after SaveAndClose.
    // If the file cannot be read the test is marked as failed, but goes on with the preferences as
    // they were filled so far.
    static UIPrefs StoredPrefs() {
        UIPrefs prefs;
        EXPECT_TRUE(ReadUIPrefs(ReadBytes(GetUIPrefsPath()), prefs));
        return prefs;
    }

    KXUIPanel& Pane(PaneIndex index) { return Find<KXUIPanel>(*editor, index); }
};

TEST_F(WindowTest, KeepsAnAddedShapeAndItsSelection) {
    Open();
    EXPECT_EQ(editor->GetSize(), KXPoint(1000, 650));
    AddShape();
    Screenshot("scene_setup");
    SaveAndClose();

    Open();
    ASSERT_TRUE(editor->GetSelection().GetSingleItem());
    EXPECT_EQ(editor->GetSelection().GetSingleItem()->name, "Box Model");
}

TEST_F(WindowTest, AnImportedFileBringsItsMaterialsAndCanBePicked) {
    WriteLibraryFile("quad.mtl", "newmtl red\nKd 1 0 0\n");
    // Two faces over the same four corners, wound in opposite directions, so one of them faces the
    // camera from whichever side it looks.
    WriteLibraryFile("quad.obj",
                     "mtllib quad.mtl\nusemtl red\nv -1 -1 0\nv -1 1 0\nv 1 1 0\nv 1 -1 0\n"
                     "f 1 2 3 4\nf 4 3 2 1\n");
    scene.models.push_back(std::make_shared<SceneModel>(SourceType::GroupFolder));
    Open();
    // The file goes into the folder and not to the top level, which gives the right click below a
    // parent to select.
    editor->AddModel({.path = "quad.obj", .parent = editor->GetScene().models[0].get()});
    SceneModel* quad = editor->GetSelection().GetSingleItem();
    quad->normalizeSize = true;
    Screenshot("scene_setup_import");
    ASSERT_EQ(quad->materialSlots.size(), 1u);
    // The Kd line of 1 0 0 comes out as the bytes 255, 0, 0.
    EXPECT_EQ(quad->materialSlots[0].material->physical.diffuseColor, (Color8{255, 0, 0}));

    // A right click on nothing selects the folder, and leaves no menu for the next click.
    KXPanel& display = editor->GetPreview().GetDisplay();
    // Both clicks below are meant to select, so the preview is put into the mode for that first.
    editor->GetPreview().GetPreviewState().settings.navigationMode = NavigationMode::Selection;
    ui.ChooseInNextMenu("");
    // Ten pixels from the left edge at half height, which is beside the quad.
    ui.RightClick({display, {10, display.GetSize().y / 2}});
    WaitUntilIdle();
    EXPECT_EQ(editor->GetSelection().GetSingleItem(), quad->parent);
    ui.Click(Spot(display).Moved(-12, 12));
    WaitUntilIdle();
    EXPECT_EQ(editor->GetSelection().GetSingleItem(), quad);
}

TEST_F(WindowTest, APartWhoseMaterialWasDeletedStaysEmptyAndTheOthersKeepTheirs) {
    WriteLibraryFile("strip.mtl",
                     "newmtl red\nKd 1 0 0\nnewmtl green\nKd 0 1 0\n"
                     "newmtl blue\nKd 0 0 1\n");
    // Three squares side by side along x: red from -3 to -1, green from -1 to 1 and blue from 1 to
    // 3. Neighbours share two vertices, and each usemtl line starts a part with a slot of its own.
    WriteLibraryFile("strip.obj",
                     "mtllib strip.mtl\nv -3 -1 0\nv -3 1 0\nv -1 1 0\nv -1 -1 0\nv 1 1 0\n"
                     "v 1 -1 0\nv 3 1 0\nv 3 -1 0\nusemtl red\nf 4 3 2 1\nusemtl green\n"
                     "f 6 5 3 4\nusemtl blue\nf 8 7 5 6\n");
    Open();
    editor->AddModel({.path = "strip.obj"});
    SceneModel* strip = editor->GetSelection().GetSingleItem();
    strip->normalizeSize = true;
    WaitUntilIdle();
    ASSERT_EQ(strip->materialSlots.size(), 3u);
    // The middle slot loses its material and the last one is switched off. If the empty slot were
    // dropped on the way, blue would move to index 1 and the flag would move with it.
    editor->RemoveMaterial(strip->materialSlots[1].material.get());
    strip->materialSlots[2].enabled = false;
    SaveAndClose();

    // Through the stream, as the effect's parameter keeps it.
    scene.Load(scene.Save());
    Open();
    Screenshot("scene_setup_deleted_material");
    // The reopened window is asked for its model afresh; strip belongs to the window that was
    // closed.
    const SceneModel& reopened = *editor->GetScene().CollectModels().back();
    const std::vector<MaterialSlot>& slots = reopened.materialSlots;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].material->physical.diffuseColor, (Color8{255, 0, 0}));
    // An empty slot is a null material that still holds its place and its own enabled flag, which
    // is on here.
    EXPECT_FALSE(slots[1].material);
    EXPECT_EQ(slots[2].material->physical.diffuseColor, (Color8{0, 0, 255}));
    EXPECT_TRUE(slots[0].enabled && slots[1].enabled);
    EXPECT_FALSE(slots[2].enabled);
}

TEST_F(WindowTest, CancellingAsksOnlyAfterAnEdit) {
    Open();
    // Nothing was edited and no dialog is queued, so a question at this point would fail the test.
    ui.Key('W', {key::kControl});
    EXPECT_TRUE(editor->IsDestroyed());

    Open();
    AddShape();
    // The same question is reached in two ways: by closing the window, where NO keeps it open, and
    // by the menu command, where the answer lets it go.
    ExpectMessage("Are you sure you want to cancel without saving?", "NO");
    ui.CloseWindow(*editor);
    ASSERT_FALSE(editor->IsDestroyed());
    ExpectMessage("cancel", "YES (CANCEL)");
    Choose("File", "Cancel Changes");
    EXPECT_TRUE(editor->IsDestroyed());

    Open();
    // Control and Enter close the window after an edit without a question, unlike the two ways
    // above.
    editor->AddParametricModel(ParametricKind::Torus);
    ui.Key(key::kEnter, {key::kControl});
    EXPECT_TRUE(editor->IsDestroyed());
}

TEST_F(WindowTest, UndoAndRedoBringBackTheSelection) {
    Open();
    // Waits first, so that the selection is read after pending work is done. It gives an empty
    // string when there is no single selected item, which keeps the comparisons below from
    // following a null pointer.
    const auto selectedName = [&] {
        WaitUntilIdle();
        const SceneModel* item = editor->GetSelection().GetSingleItem();
        return item ? item->name : "";
    };
    AddShape(ParametricKind::Box);
    AddShape(ParametricKind::Sphere);
    // Removing the sphere hands the selection to the box. From here undo must give the sphere back
    // together with its selection, and redo must return to the box.
    editor->RemoveItems(editor->GetSelection());
    EXPECT_EQ(selectedName(), "Box Model");
    // With Alt held as well the key must not count as undo, or the sphere would be back already.
    ui.Key('Z', {key::kControl, key::kAlt});
    EXPECT_EQ(selectedName(), "Box Model");
    ui.Key('Z', {key::kControl});
    EXPECT_EQ(selectedName(), "Sphere Model");
    ui.Key('Z', {key::kControl, key::kShift});
    EXPECT_EQ(selectedName(), "Box Model");

    ExpectMessage("Are you sure you want to reset all?", "YES");
    Choose("File", "Reset All");
    EXPECT_TRUE(editor->GetScene().models.empty());
    // Reset All is a step like the others: one undo brings back the box, selected as it was
    // before.
    ui.Key('Z', {key::kControl});
    EXPECT_EQ(selectedName(), "Box Model");
}

TEST_F(WindowTest, ZoomKeysStopAtTheLimitAndLeaveTypingAlone) {
    Open();
    // A reference to the live setting, so each check reads what the key has just done. A step is
    // 0.05: the first takes 0.052 to 0.002, and the second would pass below zero and stops at
    // 0.001.
    const float& distance = editor->GetPreview().GetPreviewState().settings.distance = 0.052f;
    ui.Key(key::kAdd);
    EXPECT_FLOAT_EQ(distance, 0.002f);
    ui.Key(key::kPlus);
    EXPECT_FLOAT_EQ(distance, 0.001f);

    // Keys whose actions yield to typing reach the field, Delete among them.
    AddShape();
    auto* field = CreateChild<KXTextBox>(editor.get(), KXPoint(), KXPoint(80, 20), "-d");
    field->SetFocus();
    // The text goes from -d to d and back to -d. Had Delete missed the field, the text would end
    // as --d; had it reached the scene, the shape would be gone.
    ui.Key(key::kHome);
    ui.Key(key::kDelete);
    ui.Type("-");
    EXPECT_FLOAT_EQ(distance, 0.001f);
    EXPECT_EQ(editor->GetScene().models.size(), 1u);
    EXPECT_EQ(field->GetText(), "-d");
}

TEST_F(WindowTest, EveryShortcutDoesItsWork) {
    Open();
    SceneModel& box = AddShape(ParametricKind::Box);
    // Added last, so the cone is the selected item on which the D and M keys act.
    SceneModel& cone = AddShape(ParametricKind::Cone);
    const PreviewSettings& settings = editor->GetPreview().GetPreviewState().settings;
    const auto selected = [&] { return editor->GetSelection().GetSingleItem(); };
    const auto isMaximized = [&] { return Pane(kPreviewPane).IsMaximized(); };

    // Each of these keys switches something on the first press and back on the second.
    const struct {
        int key;
        UiDriver::Keys modifiers;
        std::function<bool()> isSwitched;
    } toggles[] = {
        {'G', {}, [&] { return !settings.grid; }},
        {'N', {}, [&] { return settings.environmentBackground; }},
        {'F', {}, [&] { return settings.shading == PolygonMode::Wireframe; }},
        {'D', {}, [&] { return !cone.enabled; }},
        {'M', {}, [&] { return cone.expanded; }},
        {'M', {key::kShift}, [&] { return box.expanded && cone.expanded; }},
        {key::kF11, {}, isMaximized},
        {key::kBackquote, {}, isMaximized},
        {key::kBackquote, {key::kShift}, isMaximized},
    };
    for (const auto& toggle : toggles) {
        SCOPED_TRACE(toggle.key);
        // Stops the test here, since a row that starts out switched would make the checks after it
        // meaningless.
        ASSERT_FALSE(toggle.isSwitched());
        ui.Key(toggle.key, toggle.modifiers);
        EXPECT_TRUE(toggle.isSwitched());
        ui.Key(toggle.key, toggle.modifiers);
        EXPECT_FALSE(toggle.isSwitched());
    }
    ui.Key(key::kF11);
    // Escape leaves the maximized state that F11 entered.
    ui.Key(key::kEscape);
    EXPECT_FALSE(isMaximized());

    for (const auto& [key, tool] : {std::pair{'E', TransformTool::Rotate},
                                    {'R', TransformTool::Scale},
                                    {'W', TransformTool::Move}}) {
        ui.Key(key);
        EXPECT_EQ(settings.tool, tool);
    }
    // The key is bound here, so the check does not depend on which keys the views have by default.
    editor->SetShortcut({ShortcutAction::ViewTop, {'1'}});
    ui.Key('1');
    EXPECT_EQ(settings.currentView, PreviewViewKind::Top);
    const float distance = settings.distance;
    ui.Key('Z');
    EXPECT_NE(settings.distance, distance);

    // The cone is listed above the box although it was added later, so Down leads from it to the
    // box and Up leads back.
    ui.Key(key::kDown);
    EXPECT_EQ(selected(), &box);
    ui.Key(key::kUp);
    EXPECT_EQ(selected(), &cone);
    const size_t count = cone.parent->children.size();
    // The copy raises the count by one and Delete lowers it again, so the two keys are checked
    // against each other.
    ui.Key('D', {key::kControl});
    EXPECT_EQ(cone.parent->children.size(), count + 1);
    ui.Key(key::kDelete);
    EXPECT_EQ(cone.parent->children.size(), count);
}

TEST_F(WindowTest, MenuCommandsReachTheirTargets) {
    Open();
    // An empty choice stands for a cancelled file dialog; here it is enough to see which kind of
    // dialog was opened.
    ui.ChooseInNextFileDialog({});
    Choose("File", "Import/3D Sequence");
    EXPECT_EQ(ui.LastFileDialog().kind, platform::FileDialog::Kind::OpenFile) << "One sequence";
    ui.ChooseInNextFileDialog(
        {WriteLibraryFile("sail.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")});
    // Answers the import options, which come up once a file has been chosen.
    ui.AnswerNextDialog("OK");
    Choose("File", "Import/3D Object");
    EXPECT_EQ(ui.LastFileDialog().kind, platform::FileDialog::Kind::OpenFiles);
    EXPECT_EQ(editor->GetScene().CollectModels().size(), 2u) << "The model and its folder";

    // Beside the test there is no documentation, and nothing else sets an address: the line says
    // that the pages are missing, and where they were looked for.
    ExpectMessage("The help pages are missing: there is no file\n" + platform::GetLibraryFolder() +
                      "help/index.html\n",
                  "OK");
    Choose("Help", "Help & Tips");
    EXPECT_TRUE(ui.Opened().empty());
    // The variable is set for this one command and removed right after, because the environment is
    // shared by the tests that run later in the same process.
    setenv("VOXTREL_UPDATES_URL", "http://127.0.0.1:9/updates", 1);
    Choose("Help", "Check for Updates");
    unsetenv("VOXTREL_UPDATES_URL");
    EXPECT_THAT(ui.Opened(), ::testing::ElementsAre("http://127.0.0.1:9/updates"));

    // It asks nothing, though there are changes.
    Choose("File", "Save Changes");
    EXPECT_TRUE(editor->IsDestroyed());
}

TEST_F(WindowTest, AnExtrusionWithoutAPathLayerSaysWhyItIsEmpty) {
    Open();
    // This message is expected once. The second part of the test queues no dialog, so being told
    // of a missing path again would fail it.
    ExpectMessage("\"1802 Path Layer 1\" among the effect's \"params\"", "OK");
    editor->AddExtrusionModel();
    SaveAndClose();

    // The host gathers its path layers before the window opens and keeps them until it has
    // closed, and the render worker reads them all the while.
    static const OutlineShape square{
        .contours = {
            {{.anchor = {0, 0}}, {.anchor = {1, 0}}, {.anchor = {1, 1}}, {.anchor = {0, 1}}}}};
    // The span points at square and copies nothing, which is why square is static and why the span
    // is cleared after the window has closed and not before.
    renderer.GetModelLoader().hostOutlines = std::span(&square, 1);
    Open();
    editor->AddExtrusionModel();
    WaitUntilIdle();
    // One extrusion was saved by the first window although it was empty, and the second window
    // adds another, so two are found.
    const auto extrusions = std::ranges::count_if(
        editor->GetScene().CollectModels(),
        [](const SceneModel* model) { return model->sourceType == SourceType::LayerExtrusion; });
    EXPECT_EQ(extrusions, 2) << "Both are made";
    SaveAndClose();
    renderer.GetModelLoader().hostOutlines = {};
}

TEST_F(WindowTest, StoresItsLayout) {
    Open();
    SaveAndClose();
    EXPECT_EQ(StoredPrefs().layout.tree,
              (PaneTree{0xFF, 0xFF, 0, 3, 0, 0xFF, 0xFF, 1, 2, 0, 4, 1, 1}));

    Open();
    // The size is changed before the layout is chosen, so laidOut holds the bounds that belong to
    // 1200 x 700, the size that the reopened window has too.
    editor->SetSize({1200, 700});
    Choose("Window", "Layout 3");
    EXPECT_EQ(Pane(kModelPane).GetPosition().y, Pane(kMaterialPane).GetPosition().y);
    const KXRect laidOut = Pane(kEditPane).GetBounds();
    // Dragged by its title and dropped near the left side of the preview, the pane docks to the
    // left of it.
    ui.Drag({Pane(kEditPane), {50, 12}}, {Pane(kPreviewPane), {40, 150}});
    const KXRect docked = Pane(kEditPane).GetBounds();
    EXPECT_LT(docked.x, Pane(kPreviewPane).GetPosition().x);
    SaveAndClose();

    Open();
    EXPECT_EQ(editor->GetSize(), KXPoint(1200, 700));
    EXPECT_EQ(Pane(kEditPane).GetBounds(), docked);
    Choose("Window", "Reset Panels Layout");
    // The reset goes back to Layout 3, which was chosen last, and undoes the docking alone.
    EXPECT_EQ(Pane(kEditPane).GetBounds(), laidOut);
}

TEST_F(WindowTest, ATipOpensAtRestAndStaysAwayOnceDismissed) {
    Open();
    const auto showsTip = [&] { return !FindAll<KXHelpTip>(*editor).empty(); };
    // The pointer is moved once and then left where it is, since a tip opens only at rest.
    ui.MoveTo({Pane(kPreviewPane), {40, 12}});
    ASSERT_TRUE(ui.WaitUntil(showsTip, 10'000));
    EXPECT_TRUE(ui.Shows("PREVIEW:"));
    ui.Key(key::kHome);
    // This wait runs its whole length when the test passes, so it is kept shorter than the others.
    EXPECT_FALSE(ui.WaitUntil(showsTip, 1000));
    // Dismissing one pane's tip must not silence the tips of the others.
    ui.MoveTo({Pane(kEditPane), {40, 12}});
    ASSERT_TRUE(ui.WaitUntil(showsTip, 10'000));
    EXPECT_TRUE(ui.Shows("EDIT:"));
}

TEST_F(WindowTest, WarnsOfLargeTexturesUntilToldNotTo) {
    // The limit is inclusive: 2048 pixels pass without a dialog, and 2049 are one too many. The
    // pictures are one pixel high, so it is their width that counts.
    ASSERT_TRUE(SavePng(libraryRoot + "fits.png", Bitmap(2048, 1)));
    ASSERT_TRUE(SavePng(libraryRoot + "wide.png", Bitmap(2049, 1)));
    Open();
    editor->CheckTextureSize(*editor, "fits.png");

    SceneMaterial material;
    // Two channels with a texture that is too large still make one message for the material, as a
    // second dialog would find no answer.
    material.channels[0].path = material.channels[1].path = "wide.png";
    ExpectMessage("Material has textures larger than 2048x2048.\nTextures will", "OK");
    editor->CheckMaterialTextureSizes(*editor, material);

    // Set before the window is saved, so the silence after reopening also shows that the choice
    // was stored.
    editor->GetPreferences().showLargeMapWarning = false;
    SaveAndClose();
    Open();
    editor->CheckTextureSize(*editor, "wide.png");
}

TEST_F(WindowTest, SaysOnceThatAModelIsTooLargeToBeBuiltAndKeepsItsItem) {
    auto star = std::make_shared<SceneModel>(SourceType::Parametric);
    // No name is set on the star; the message calls it Star Model, as its path does.
    star->path = "Star Model.parametric";
    star->parametric.kind = ParametricKind::Star;
    star->parametric.star.faceSegments = star->parametric.star.sideSegments = 200;
    star->materialSlots = {{std::make_shared<SceneMaterial>()}};
    scene.models.push_back(star);

    // Lowered to 64 MB before Open, because the model is loaded and measured while the window
    // opens.
    renderer.GetModelLoader().memoryBudget = uint64_t{64} << 20;
    ui.InNextDialog([&](KXWindow& dialog) {
        EXPECT_THAT(dynamic_cast<KXPopupDialog&>(dialog).GetMessage(),
                    HasSubstr("Star Model is left out: it would take 489 MB, more than the 64 MB"));
        ui.Screenshot(dialog, "scene_setup_model_too_large");
        ui.ClickText("OK");
    });
    Open();
    // Renders of the same model say nothing more, and its item keeps its slot.
    editor->LoadAllModels();
    WaitUntilIdle();
    EXPECT_EQ(editor->GetScene().models.at(0)->materialSlots.size(), 1u);
}

TEST_F(WindowTest, AFileThatGivesNoModelIsNotImportedAndTheArtistIsToldWhy) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    };
    // Bytes that are the same on every run: byte i is the lowest byte of the product shifted right
    // by 13. Byte 0 is 0 and byte 1 is 187, so this is neither text nor a known format.
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char(i * 2654435761u >> 13);
    const Case cases[] = {
        {"cjk.pdf", "%PDF-1.4\n", "cjk.pdf is an outline, not a model"},
        {"car.stl", "solid car\nendsolid car\n", "Scene Setup imports OBJ and C4D models"},
        {"noise.c4d", noise, "No model can be read from"},
        {"blank.obj", "", "it is empty"},
        {"noise.obj", noise, "noise.obj: it is not text, as an OBJ file must be."},
        {"points.obj", "v 0 0 0\nv 1 0 0\np 1 2\n", "points.obj: it has points but no faces"},
        {"lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n", "lines.obj: it has lines but no faces"},
        {"noise.vx3", noise, "No model can be read from noise.vx3: it is not a model preset."},
        {"blank.vx3", "", "No model can be read from blank.vx3: it is empty."},
    };
    Open();
    AddShape();
    AddShape(ParametricKind::Sphere);
    // Undoing the sphere leaves a step that can be redone. An edit that succeeded would discard
    // it, so its survival shows that a refused file left the history untouched.
    editor->UndoRedo(/*redo=*/false);
    const size_t itemCount = editor->GetScene().CollectModels().size();
    const size_t materialCount = editor->GetScene().materials.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLibraryFile(c.name, c.bytes);
        ExpectMessage(c.said, "OK");
        editor->AddModel({.path = c.name});
        WaitUntilIdle();
        // An item left behind would upset the counts of the cases that follow, so the loop ends at
        // the first one.
        ASSERT_EQ(editor->GetScene().CollectModels().size(), itemCount);
        EXPECT_EQ(editor->GetScene().materials.size(), materialCount);
        ASSERT_TRUE(editor->GetSelection().GetSingleItem());
        EXPECT_EQ(editor->GetSelection().GetSingleItem()->name, "Box Model");
        EXPECT_TRUE(editor->GetUndoStack().CanRedo()) << "What could be redone can be still";
    }
    // The shapes' steps are the last, as though the files had not been tried.
    editor->UndoRedo(/*redo=*/true);
    EXPECT_EQ(editor->GetScene().CollectModels().size(), itemCount + 1);
    // Two undos, for the sphere and for the box, must empty both the scene and the history; a step
    // left by a refused file would still be there.
    editor->UndoRedo(/*redo=*/false);
    editor->UndoRedo(/*redo=*/false);
    EXPECT_TRUE(editor->GetScene().models.empty());
    EXPECT_FALSE(editor->GetUndoStack().CanUndo());
}

TEST_F(WindowTest, AnImportOfAFileWithoutPolygonsIsRefusedAsTheReaderSaysAndTheSceneStays) {
    const std::string points = WriteLibraryFile("broken.obj", "v 0 0 0\nv 1 0 0\np 1 2\n");
    Open();
    AddShape();
    const size_t itemCount = editor->GetScene().CollectModels().size();
    const size_t materialCount = editor->GetScene().materials.size();
    // Three answers are queued for one command: the file, the import options and then the refusal.
    ui.ChooseInNextFileDialog({points});
    ui.AnswerNextDialog("OK");  // The import options.
    ui.InNextDialog([&](KXWindow& dialog) {
        const std::string message = dynamic_cast<KXPopupDialog&>(dialog).GetMessage();
        EXPECT_THAT(message, HasSubstr("broken.obj: it has points but no faces, and only faces "
                                       "are drawn.\nNothing was added to the scene."));
        EXPECT_THAT(message, ::testing::Not(HasSubstr("holds no polygons")));
        ui.Screenshot(dialog, "scene_setup_import_refused");
        ui.ClickText("OK");
    });
    Choose("File", "Import/3D Object");
    WaitUntilIdle();
    Screenshot("scene_setup_after_refused_import");
    EXPECT_EQ(editor->GetScene().CollectModels().size(), itemCount);
    EXPECT_EQ(editor->GetScene().materials.size(), materialCount);
    EXPECT_EQ(editor->GetSelection().GetSingleItem()->name, "Box Model");
    // The shape is the one step to undo, so the refused import has added none.
    editor->UndoRedo(/*redo=*/false);
    EXPECT_FALSE(editor->GetUndoStack().CanUndo());
}

TEST_F(WindowTest, AFileOfGeneratorsIsRefusedAtImportAndKeptWithAWarningInAProject) {
    SKIP_WITHOUT_SAMPLES();
    WriteLibraryFile("tree.c4d", ReadText(SamplePath("c4d/fly-game/tree.c4d")));
    Open();
    // In the reader's words, which name the primitives that it left out.
    ui.InNextDialog([&](KXWindow& dialog) {
        const std::string message = dynamic_cast<KXPopupDialog&>(dialog).GetMessage();
        EXPECT_THAT(message, HasSubstr("The primitive \"Cylinder\" of "));
        EXPECT_THAT(message, HasSubstr("tree.c4d"));
        EXPECT_THAT(message, HasSubstr("\nNothing was added to the scene."));
        EXPECT_THAT(message, ::testing::Not(HasSubstr("holds no polygons")));
        ui.ClickText("OK");
    });
    editor->AddModel({.path = "tree.c4d"});
    WaitUntilIdle();
    EXPECT_TRUE(editor->GetScene().models.empty());
    SaveAndClose();

    // The refused import left the scene empty, so this model is models[0]. The same file is now
    // part of the scene and not an import, and is kept with a warning.
    scene.models.push_back(std::make_shared<SceneModel>(SourceType::ImportedFile));
    scene.models[0]->path = "tree.c4d";
    ui.InNextDialog([&](KXWindow& dialog) {
        const std::string message = dynamic_cast<KXPopupDialog&>(dialog).GetMessage();
        EXPECT_THAT(message, HasSubstr("tree.c4d holds no polygons, so the model shows nothing."));
        EXPECT_THAT(message, HasSubstr("A generator, such as a rounded cube, is saved without"));
        ui.Screenshot(dialog, "scene_setup_empty_model");
        ui.ClickText("OK");
    });
    Open();
    editor->LoadAllModels();
    WaitUntilIdle();
    // Another load of the same model says nothing more: a dialog without a script would fail.
    editor->LoadAllModels();
    WaitUntilIdle();
    EXPECT_EQ(editor->GetScene().models.size(), 1u);
}

// The readers leave a file that cannot be read at all to the window, which gives the system's
// reason.
TEST_F(WindowTest, AFileOfTheSceneThatCannotBeReadIsNamedWithWhy) {
    // A folder whose name ends like a model file: the path exists, but cannot be read as a file.
    std::filesystem::create_directory(libraryRoot + "folder.obj");
    ExpectMessage("No model can be read from folder.obj: it is a folder.", "OK");
    OpenOnModelFile("folder.obj");
}

TEST_F(WindowTest, AFileOfTheSceneThatGivesNoModelIsNamedOnceAndKept) {
    WriteLibraryFile("blank.obj", "");
    // Queued once although the model is asked for both by Open and by LoadAllModels, so a second
    // message would fail the test.
    ExpectMessage("No model can be read from", "OK");
    OpenOnModelFile("blank.obj");
    EXPECT_EQ(editor->GetScene().models.size(), 1u);
}

TEST_F(WindowTest, LeavesOutOfThePreviewAModelWhoseMirrorImagesPassTheBudgetAndSaysSoOnce) {
    // Ten folders in folders, each mirrored on three planes, would draw the ball 8^10 times.
    auto ball = std::make_shared<SceneModel>(SourceType::Parametric);
    ball->name = "Ball";
    ball->path = "Sphere Model.parametric";
    ball->parametric.kind = ParametricKind::Sphere;
    ball->materialSlots = {{std::make_shared<SceneMaterial>()}};
    std::shared_ptr<SceneModel> tree = ball;
    for (int level = 0; level < 10; ++level) {
        auto folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
        folder->symmetry = {true, true, true};
        // The parent is set while tree still points at the child; the move on the next line
        // empties it. Each folder owns what lies inside it, so adding the outermost one to the
        // scene keeps the whole chain alive.
        tree->parent = folder.get();
        folder->children.push_back(std::move(tree));
        tree = std::move(folder);
    }
    scene.models.push_back(tree);

    ui.InNextDialog([&](KXWindow& dialog) {
        EXPECT_THAT(dynamic_cast<KXPopupDialog&>(dialog).GetMessage(),
                    HasSubstr("Ball is left out of the preview: its 1073741824 mirror images "
                              "would take"));
        ui.ClickText("OK");
    });
    Open();
    // Further frames of the same scene say nothing more.
    editor->GetPreview().RequestRender(false);
    WaitUntilIdle();
}

TEST_F(WindowTest, OffersToRelinkMissingFiles) {
    scene.models.push_back(std::make_shared<SceneModel>(SourceType::ImportedFile));
    scene.models[0]->path = "/nowhere/lost.obj";
    // Made before Open, so that what is logged during the opening is caught.
    const LogCapture log;
    // The question calls the program as the window's top bar does.
    ExpectMessage("Voxtrel detected missing files.", "NO");
    Open(/*checkMissingFiles=*/true);
    EXPECT_TRUE(ui.WaitUntil([&] { return log.Contains("Relink Check: "); }));
}

TEST_F(WindowTest, TheQuestionAboutMissingFilesNamesThemAndWhereToRelinkThemLater) {
    scene.models.push_back(std::make_shared<SceneModel>(SourceType::ImportedFile));
    scene.models[0]->path = "/nowhere/lost.obj";
    auto wood = std::make_shared<SceneMaterial>();
    wood->channels[0].path = "/nowhere/wood.png";
    wood->channels[0].enabled = true;
    scene.materials.push_back(wood);
    ui.InNextDialog([&](KXWindow& dialog) {
        const std::string message = dynamic_cast<KXPopupDialog&>(dialog).GetMessage();
        // The files are listed without their folders, models before textures.
        EXPECT_THAT(message, HasSubstr("Missing: lost.obj, wood.png."));
        EXPECT_THAT(message, HasSubstr("File > Relink Scene Files"));
        ui.Screenshot(dialog, "scene_setup_missing_files");
        ui.ClickText("NO");
    });
    Open(/*checkMissingFiles=*/true);
    WaitUntilIdle();
}

TEST_F(WindowTest, ListsPresetsWhoseMaterialsItCouldNotReplace) {
    Scene preset;
    preset.materials = {std::make_shared<SceneMaterial>()};
    SceneModel model(SourceType::Parametric);
    model.materialSlots = {{preset.materials[0]}};
    const std::string source = libraryRoot + "template.vx3";
    ASSERT_TRUE(SaveModelPreset(source, model, preset, {}, ThumbnailPlace::Last));
    const std::string text = WriteLibraryFile("text.vx3", "No preset at all.");

    Open();
    // The first file dialog gives the preset to take materials from, the second the files to
    // change. The source is among those and succeeds, so the message names the text file alone.
    ui.ChooseInNextFileDialog({source});
    ui.ChooseInNextFileDialog({source, text});
    ExpectMessage("Could not replace the following files:\n" + text + "\n", "OK");
    Choose("File", "Replace VX3 Materials");
    EXPECT_EQ(ReadText(text), "No preset at all.");
}

TEST_F(WindowTest, RelinkPresetsIsInTheFileMenuWhileControlShiftAndAltAreHeld) {
    Open();
    // An empty choice opens the menu and picks nothing, which leaves its items to be looked up.
    Choose("File", "");
    EXPECT_FALSE(ui.FindMenuItem("Relink Presets"));
    // Two of the three keys are not enough.
    ui.Holding({key::kShift, key::kAlt}, [&] { Choose("File", ""); });
    EXPECT_FALSE(ui.FindMenuItem("Relink Presets"));
    ui.Holding({key::kControl, key::kShift, key::kAlt}, [&] { Choose("File", ""); });
    EXPECT_TRUE(ui.FindMenuItem("Relink Presets"));
}

TEST_F(WindowTest, ExportsAnExtrusionIntoTheChosenFolder) {
    scene.models.push_back(std::make_shared<SceneModel>(SourceType::FileExtrusion));
    // The slash in the name must not lead out of the chosen folder: it becomes an underscore, and
    // the file is .._logo.obj.
    scene.models[0]->name = "../logo";
    scene.models[0]->outline.contours = {{{{0, 0}}, {{90, 0}}, {{0, 90}}}};
    Open();
    Choose("File", "");
    EXPECT_FALSE(ui.FindMenuItem("Export as OBJ"));

    const TempFolder folder;
    ui.ChooseInNextFileDialog({folder.Path()});
    // The item is in the menu while Shift is held, so the key has to stay down until the item has
    // been chosen.
    ui.Holding({key::kShift}, [&] { Choose("File", "Export as OBJ"); });
    EXPECT_THAT(ReadText(folder.Path(".._logo.obj")), HasSubstr("\nf "));
}

}  // namespace
}  // namespace voxtrel::test
