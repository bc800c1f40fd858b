/*
 * Drives the preview pane inside a whole editor with simulated mouse and keyboard input, then
 * checks the settings, the selection, the scene and the rendered frame. The fixture turns world
 * points into spots on the display through the current camera, so a spot belongs to the camera of
 * the moment and has to be computed again after an orbit, zoom or pan. Models load and pictures
 * render in the background, which is why most steps wait until the editor is idle. Answers to a
 * menu are set before the click that opens it.
 */
#include "editor/preview/PreviewWindow.h"

#include <chrono>

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/preview/PreviewControls.h"
#include "editor/preview/PreviewDisplay.h"
#include "editor/preview/PreviewOptionsWindow.h"
#include "editor/support/EditorTest.h"
#include "render/scene/VoxtrelRenderer.h"
#include "render/textures/TextureManager.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/dialogs/KXHelpTip.h"

namespace voxtrel::test {
namespace {

// The values are handed to Find as positions among the pane's PreviewButtons, so their order must
// follow the order of the buttons there.
enum ButtonIndex { kSelectionTool = 1, kMove, kRotate, kScale, kAxisLock, kOptions, kCenter };

class PreviewWindowTest : public EditorTest {
protected:
    PreviewWindowTest() { Open(); }

    PreviewWindow& Pane() { return Find<PreviewWindow>(*editor); }
    PreviewSettings& Settings() { return Pane().GetPreviewState().settings; }
    PreviewButton& Button(ButtonIndex index) { return Find<PreviewButton>(Pane(), index); }
    // Waits after the click, so that a check on the next line sees its full effect.
    void Click(Spot spot) {
        ui.Click(spot);
        WaitUntilIdle();
    }

    // Projects with a camera brought up to date first, as settings may have changed since the last
    // frame. Clip space from -1 to 1 becomes pixels: on a display 400 wide, 0.5 lands at 300. The
    // cast drops fractions, so a result can be up to a pixel off.
    KXPoint OnDisplay(Float3 world) {
        const Float2 size = Pane().GetDisplaySize();
        Settings().UpdateCamera(size);
        const Float3 p = (Settings().view * Settings().projection).TransformPoint(world);
        return {int((p.x + 1) * size.x / 2), int((p.y + 1) * size.y / 2)};
    }
    Spot At(Float3 world) { return {Pane().GetDisplay(), OnDisplay(world)}; }
    /// A point given in the gizmo's own space.
    Float3 OnGizmo(Float3 point) {
        // Throws if no gizmo is active, which ends the test instead of clicking at a meaningless
        // spot.
        return renderer.GetActiveGizmo().value().placement.TransformPoint(point);
    }
    Float3 OnHandle(size_t index) {
        // The middle of the handle's box, in the gizmo's space. An index past the last handle
        // throws.
        const GizmoLayout::Handle handle = renderer.GetActiveGizmo().value().handles.at(index);
        return OnGizmo((handle.min + handle.max) / 2);
    }

    /// A cone above a box, in one folder.
    std::pair<SceneModel*, SceneModel*> AddTwoShapes() {
        SceneModel& cone = AddShape(ParametricKind::Cone);
        SceneModel& box = AddShape();
        // A position's y runs upwards and the world's downwards, so the tests find the cone at
        // world y = -1.2.
        cone.position.y = 1.2f;
        const auto folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
        editor->GetScene().AttachModel(nullptr, folder);
        for (SceneModel* model : {&cone, &box}) {
            editor->GetScene().AttachModel(folder.get(), model->Retain());
        }
        // The folder is selected, not the shapes, so a test that expects a shape to be selected
        // has to pick it.
        Select(SelectionSet::InitWithItem(folder.get()));
        return {&cone, &box};
    }
};

TEST_F(PreviewWindowTest, TheFirstFramesOfAnImportAreReadiedUnseenWhileTheWindowOpens) {
    // The opening has waited for them: the scene's sky is filtered, and nothing else was shown.
    const std::string sky = renderer.GetLibrary().GetAbsolutePath(Settings().environment.path);
    ASSERT_FALSE(Settings().environment.path.empty());
    // A size that differs from the default shows that the sky's texture is in the cache.
    EXPECT_NE(renderer.GetRenderer().GetTextureManager().GetCachedTextureSize(sky), TextureSize());
    const auto& display = dynamic_cast<const KXGLPanel&>(Pane().GetDisplay());
    // A copy, because the frame is rendered again before the comparison. Equal pixels mean that
    // the first picture shown was already the final one.
    const std::vector<uint8_t> shown = display.GetFrame().pixels;
    Pane().RequestRender(/*draft=*/false);
    WaitUntilIdle();
    EXPECT_EQ(display.GetFrame().pixels, shown);
}

TEST_F(PreviewWindowTest, ClicksSelectWhatLiesUnderThem) {
    const auto [cone, box] = AddTwoShapes();
    // A drag that starts beside the shapes turns the camera, so the picks below have to work from
    // an oblique view.
    ui.Drag(At({-2, -1, 0}), At({-2, -1, 0}).Moved(50, 30));
    Click(Button(kSelectionTool));
    Click(At({0, -1.2f, 0}));
    // The pick gives the shape itself, although its folder was selected before.
    EXPECT_EQ(editor->GetSelection().GetSingleItem(), cone);
    EXPECT_FALSE(Button(kAxisLock).IsDimmed());

    ui.Holding({key::kShift}, [&] { Click(At({-0.3f, 0.3f, 0})); });
    EXPECT_TRUE(editor->GetSelection().IsSelected(box));
    // The lock is offered for one item and dimmed for two.
    EXPECT_TRUE(Button(kAxisLock).IsDimmed());
    Screenshot("preview_two_selected");

    // An empty answer chooses nothing; the menu is opened just to see which entries it has.
    ui.ChooseInNextMenu("");
    ui.RightClick(At({0, -1.2f, 0}));
    WaitUntilIdle();
    EXPECT_NE(ui.FindMenuItem("Multi Selection (Models)"), nullptr);
    EXPECT_NE(ui.FindMenuItem("Reflect Mode/Spherical"), nullptr);

    // A press on their gizmo's handle is the tool's, even when it is let go without a move: what
    // lies under the handle is not picked.
    ASSERT_NE(Settings().activeHandles, AxisMask());
    // Without Shift, a pick here would leave the cone as the single selected item.
    Click(At({0, -1.2f, 0}));
    EXPECT_TRUE(editor->GetSelection().IsSelected(cone) && editor->GetSelection().IsSelected(box));
}

TEST_F(PreviewWindowTest, AnImportedObjWithoutNormalsIsSeenLitAndFacingTheCamera) {
    // Two units long with no normals, as many files are: white, with a front (+z) face that is
    // red on its left (-x) half and green on its right; a file's units are hundredths.
    WriteLibraryFile("block.mtl",
                     "newmtl White\nKd 1 1 1\nnewmtl Red\nKd 1 0 0\n"
                     "newmtl Green\nKd 0 1 0\n");
    // With units of hundredths, the corners at 100 and 50 lie 1 and 0.5 from the centre.
    WriteLibraryFile("block.obj",
                     "mtllib block.mtl\nv -100 -50 -50\nv 100 -50 -50\nv -100 50 -50\n"
                     "v 100 50 -50\nv -100 -50 50\nv 100 -50 50\nv -100 50 50\nv 100 50 50\n"
                     "v 0 -50 50\nv 0 50 50\n"
                     "usemtl White\nf 1 3 4 2\nf 1 2 6 5\nf 1 5 7 3\nf 2 4 8 6\nf 3 7 8 4\n"
                     "usemtl Red\nf 5 9 10 7\nusemtl Green\nf 9 6 8 10\n");
    editor->AddModel({.path = "block.obj"});
    Screenshot("preview_imported_obj");

    const platform::Bitmap& frame = Find<PreviewDisplay>(Pane()).GetFrame();
    const Float2 size = Pane().GetDisplaySize();
    const auto colour = [&](Float3 world) {
        const KXPoint point = OnDisplay(world);
        // The frame can have another resolution than the display, so the point is scaled to it.
        const uint8_t* pixel =
            frame.Pixel(int(point.x * frame.width / size.x), int(point.y * frame.height / size.y));
        return Color8{pixel[0], pixel[1], pixel[2]};
    };
    // The file's front at z = 50 faces the camera at world z = -0.5. Each point is in the middle
    // of its half, away from the seam and the edges.
    const Color8 left = colour({-0.5f, 0, -0.5f}), right = colour({0.5f, 0, -0.5f});
    // Brightness shows that normals were made and face outwards; the comparison with the other
    // channel shows that the halves are not mirrored.
    EXPECT_GT(left.r, 120);
    EXPECT_LT(left.g, left.r / 2);
    EXPECT_GT(right.g, 120);
    EXPECT_LT(right.r, right.g / 2);
}

TEST_F(PreviewWindowTest, TheWheelZoomsAndAPanKeepsThePointUnderThePointer) {
    AddShape();
    ui.Wheel(At({}), 1);
    // One notch in: 5 * 0.916 = 4.58. With Alt held the wheel changes the field of view instead.
    EXPECT_NEAR(Settings().distance, 4.58f, 1e-4f);
    ui.Holding({key::kAlt}, [&] { ui.Wheel(At({}), 1); });
    EXPECT_NEAR(Settings().fieldOfView, 29.16f, 1e-4f);

    for (const char* view : {"Perspective", "Top"}) {
        ui.ChooseInNextMenu(view);
        Click(Find<PreviewComboBox>(Pane()));
        const Float3 grabbed = Settings().pivot;
        // Fixed before the drag, because the pan moves the camera that At projects through.
        const Spot to = At(grabbed).Moved(80, -40);
        ui.Drag(At(grabbed), to, 4, UiDriver::Button::Middle);
        // The same world point, seen through the moved camera, must now lie where the pointer let
        // go. Two pixels allow for the fractions cut off in both projections.
        EXPECT_NEAR(At(grabbed).screen.x, to.screen.x, 2) << view;
        EXPECT_NEAR(At(grabbed).screen.y, to.screen.y, 2) << view;
    }
    Click(Button(kCenter));
    EXPECT_EQ(Settings().pivot, Float3());
    Screenshot("preview_top");
}

TEST_F(PreviewWindowTest, TheSpaceBarTurnsAnOrbitIntoAPanWhileItIsHeld) {
    const PreviewState& state = Pane().GetPreviewState();
    const Spot start = At({});
    ui.MoveTo(start);
    ui.Press();
    ui.MoveTo(start.Moved(10, 0));
    // The button stays down throughout; Space changes what the same drag does, and letting go of
    // it returns to the orbit.
    ui.Holding({key::kSpace}, [&] { ui.MoveTo(start.Moved(50, 0)); });
    EXPECT_LT(state.settings.pivot.x, -0.1f);
    ui.MoveTo(start.Moved(60, 0));
    ui.Release();
    // 10 pixels before the pan and 10 after it make 0.2, or 0.01 a pixel. Had the 40 in between
    // counted as well, it would be 0.6.
    EXPECT_NEAR(state.angles.x, 0.2f, 1e-5f);

    // With frames still on their way.
    SaveAndClose();
    // Read from the saved settings, since the pane is closed by now.
    EXPECT_NEAR(memory.preview.angles.x, 0.2f, 1e-5f);
}

TEST_F(PreviewWindowTest, ADragIsOneUndoStepAndAClickIsNone) {
    AddShape();
    // Asks the selection each time and keeps no pointer to the model across an undo.
    const auto position = [&] { return editor->GetSelection().GetSingleItem()->position; };
    const auto undo = [&] {
        editor->UndoRedo(false);
        WaitUntilIdle();
    };
    // Shift snaps the motion, and 0.27 is cut to 0.2.
    ui.Holding({key::kShift},
               [&] { ui.Drag(At(OnHandle(0)), At(OnHandle(0) + Float3(0.27f, 0, 0))); });
    WaitUntilIdle();
    EXPECT_FLOAT_EQ(position().x, 0.2f);
    Click(At(OnHandle(0)));
    // One undo must reach the start. If the click had left a step of its own, this would take back
    // just that one and x would still be 0.2.
    undo();
    EXPECT_EQ(position(), Float3());

    // A handle is lit under the pointer, and no longer once it has left the display.
    ui.MoveTo(At(OnHandle(0)));
    WaitUntilIdle();
    EXPECT_EQ(Settings().activeHandles, (AxisMask{1, 0, 0}));
    // The pointer goes to another pane, so the display gets no further move that could clear the
    // light.
    ui.MoveTo(Spot(editor->GetSceneTree().GetPanel()));
    WaitUntilIdle();
    EXPECT_EQ(Settings().activeHandles, AxisMask());

    // One that loses the capture still ends as a step.
    ui.MoveTo(At(OnHandle(1)));
    ui.Press();
    // 30 pixels up the screen raises the position's y.
    ui.MoveTo(At(OnHandle(1)).Moved(0, -30));
    EXPECT_GT(position().y, 0.1f);
    // The capture is taken away with the button still down and no release sent. The short wait
    // lets the pane handle the loss before the undo.
    platform::ReleaseCapture();
    ui.Wait(100);
    undo();
    EXPECT_EQ(position(), Float3());
}

TEST_F(PreviewWindowTest, TheRotateAndScaleGizmosFollowThePointer) {
    SceneModel& cone = AddShape(ParametricKind::Cone);
    Click(Button(kRotate));
    // Handle 2 is the ring around z, and its max.x is its radius. 0.7 of that in both x and y lies
    // 0.99 of the radius from the centre, on the rim at the upper right.
    const float radius = renderer.GetActiveGizmo()->handles.at(2).max.x * 0.7f;
    const Spot rim = At(OnGizmo({radius, -radius, 0}));
    // Down and to the right is along the rim there, so the cone's tip, up at -y, leans to the
    // right.
    ui.Drag(rim, rim.Moved(20, 20));
    Screenshot("preview_rotate");
    EXPECT_GT(cone.GetWorldMatrix().TransformDirection({0, -1, 0}).x, 0.2f);

    Click(Button(kScale));
    // The 10 pixels downwards must not reach the y scale, as this is the x handle.
    ui.Drag(At(OnHandle(0)), At(OnHandle(0)).Moved(40, 10));
    Screenshot("preview_scale");
    EXPECT_GT(cone.scale.x, 1.3f);
    EXPECT_EQ(cone.scale.y, 1);

    Click(Button(kScale));
    // A second click on the active tool's button switches the tool off.
    EXPECT_EQ(Settings().tool, TransformTool::None);
}

TEST_F(PreviewWindowTest, SaysWhatPicturesWaitForOnceTheyTakeHalfASecond) {
    // A shape that takes seconds to build here.
    auto sphere = std::make_shared<SceneModel>(SourceType::Parametric);
    sphere->parametric.kind = ParametricKind::Sphere;
    sphere->parametric.sphere.segments = 300;
    editor->GetScene().models.push_back(sphere);
    // Taken before the selection starts the build, so the time measured below cannot come out
    // shorter than the real wait.
    const auto started = std::chrono::steady_clock::now();
    editor->SetSelection(SelectionSet::InitWithItem(sphere.get()));
    // A new material's ball waits behind it.
    auto material = std::make_shared<SceneMaterial>();
    material->physical.diffuseColor = {20, 180, 70};  // Of no ball that the cache holds.
    editor->GetScene().materials.push_back(material);
    editor->GetMaterialBrowser().RefreshSceneMaterials();
    // Checked at once, before half a second has passed: short waits should not make a message
    // flash up.
    EXPECT_FALSE(ui.Shows("Loading model...") || ui.Shows("Rendering..."));
    EXPECT_TRUE(ui.WaitUntil([&] { return ui.Shows("Loading model..."); }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    // The material's picture waits for the sphere to finish, so both messages show together.
    EXPECT_TRUE(ui.Shows("Rendering..."));
    ui.Screenshot(*editor, "preview_loading");
    WaitUntilIdle();
    EXPECT_FALSE(ui.Shows("Loading model...") || ui.Shows("Rendering..."));
}

TEST_F(PreviewWindowTest, TheOptionsPopupEditsTheStateAndClosesByItsButtonOrEscape) {
    AddShape(ParametricKind::Sphere);
    Click(Button(kOptions));
    KXWindow& popup = Find<PreviewOptionsWindow>(Pane());
    // The position among the popup's check boxes picks the grid's box, so a box added before it
    // shifts this number.
    Click(Find<KXCheckBox>(popup, 4));
    EXPECT_FALSE(Settings().grid);
    ui.Screenshot(popup, "preview_options");

    // The button closes an open popup and must not open it again with the same click. A click on
    // the display closes it too.
    Click(Button(kOptions));
    EXPECT_FALSE(ui.Shows("View Options:"));
    Click(Button(kOptions));
    EXPECT_TRUE(ui.Shows("View Options:"));
    Click(At({-2, -1, 0}));
    EXPECT_FALSE(ui.Shows("View Options:"));

    Settings().environmentBackground = Settings().showAmbientOcclusion = true;
    // The first button on the display maximises the pane, which then spans the editor's width to
    // within 20 pixels.
    Click(Find<KXButton>(Pane().GetDisplay()));
    EXPECT_GT(Pane().GetSize().x, editor->GetSize().x - 20);
    Screenshot("preview_maximized");

    // Escape is the popup's, as it would be a menu's: the pane stays maximised.
    Click(Button(kOptions));
    ASSERT_TRUE(ui.Shows("View Options:"));
    ui.Key(key::kEscape);
    EXPECT_FALSE(ui.Shows("View Options:"));
    EXPECT_GT(Pane().GetSize().x, editor->GetSize().x - 20);
    // One click opens it again, so the button knows that Escape has closed the popup.
    Click(Button(kOptions));
    EXPECT_TRUE(ui.Shows("View Options:"));
}

TEST_F(PreviewWindowTest, AControlThatTheWidthHidesHasNoTip) {
    // At the default size the light presets would reach under the framing button.
    ASSERT_FALSE(Find<KXComboBox>(Pane(), 2).IsVisible());
    ui.MoveTo({Button(kCenter), {10, 10}});
    // The missing tip is checked after another one has appeared; before that, its absence would
    // prove nothing.
    ASSERT_TRUE(ui.WaitUntil([&] { return !FindAll<KXHelpTip>(*editor).empty(); }, 10'000));
    EXPECT_TRUE(ui.Shows("Center Camera on Object"));
    EXPECT_FALSE(ui.Shows("LIGHT PRESETS:"));
}

}  // namespace
}  // namespace voxtrel::test
