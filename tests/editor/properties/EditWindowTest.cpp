/*
 * Drives the property pane inside a running editor with simulated clicks, keys and drags, then
 * checks the scene records, the undo stack and captured pictures. A test first shows a record
 * through the shared fixture and then reaches its rows by label, so the page has to be up before a
 * row is looked for. Answers to a menu or dialog are registered before the action that opens it.
 * The layout tests climb from the row panel to its ancestors and read positions after the
 * interface has settled.
 */
#include <set>

#include "editor/context/UIModel.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/properties/PropertiesTest.h"
#include "editor/properties/edits/Pivot.h"
#include "editor/properties/view/EditWindowContainer.h"
#include "editor/properties/view/ShortcutPanel.h"
#include "editor/properties/visibility/KXVisibilityControl.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXControlMultiFloat.h"
#include "ui/kx/panes/SidewaysScrollBar.h"

namespace voxtrel::test {
namespace {

using EditWindowTest = PropertiesTest;

float Distance(Float3 a, Float3 b) {
    return Length(a - b);
}

TEST_F(EditWindowTest, ChangingTheTypeConvertsTheMaterialAndTurnsThePageInOneStep) {
    SceneMaterial& material = ShowMaterial(ShaderType::Standard);
    material.diffuseColor = {10, 20, 30, 255};
    ui.ChooseInNextMenu("Physical Shader");
    ui.Click(Reveal("Type"));
    EXPECT_EQ(Pane().GetPage(), Page::PhysicalMaterial);
    EXPECT_EQ(material.physical.diffuseColor, material.diffuseColor);

    // Counting undoes everything, so this proves that the new type and the converted colour were
    // one step, and it also puts the record back for the two checks below.
    EXPECT_EQ(CountUndoSteps(), 1);
    EXPECT_EQ(Pane().GetPage(), Page::StandardMaterial);
    EXPECT_EQ(Pane().GetEditedObject().material->physical.diffuseColor, Color8());

    // The default type is the physical one, not the Standard that the fixture set, so a reset has
    // to turn the page too.
    ChooseForRow("Type", "Reset");
    EXPECT_EQ(Pane().GetPage(), Page::PhysicalMaterial);
}

TEST_F(EditWindowTest, ADragIsOneStepAndShowsInThePreview) {
    const SceneModel& box = ShowShape();
    WaitUntilIdle();
    // Taken once the box has been drawn. Without the wait, the later inequality could pass just
    // because the box appeared.
    const platform::Bitmap before = editor->GetPreview().GetDisplay().CaptureToBitmap();
    const Spot width = Find<KXControlFloat>(Reveal("Size XYZ"));
    ui.Drag(width, width.Moved(80, 0));
    EXPECT_NEAR(box.parametric.box.size.x, 1.8f, 1e-4f);

    Screenshot("properties_edited_box");
    EXPECT_NE(editor->GetPreview().GetDisplay().CaptureToBitmap(), before);
    EXPECT_EQ(CountUndoSteps(), 2);  // With that which added the box.
}

TEST_F(EditWindowTest, TextThatIsBeingTypedDoesNotLandInTheNextRecord) {
    const SceneMaterial& first = ShowMaterial(ShaderType::Standard);
    ui.Click(Reveal("Specular Shininess"));
    ui.Type("7");
    // The 7 has had no Enter yet when the page changes under it. It must be dropped: both records
    // keep 0.5 and nothing reaches the undo stack.
    const SceneMaterial& second = ShowMaterial(ShaderType::Physical);
    ui.Settle();
    EXPECT_EQ(first.specularShininess, 0.5f);
    EXPECT_EQ(second.specularShininess, 0.5f);
    EXPECT_EQ(CountUndoSteps(), 0);
}

TEST_F(EditWindowTest, ANumberBeingTypedIsSavedByTheSaveShortcut) {
    const SceneModel& box = ShowShape();
    ui.Click(Reveal("Chamfer"));
    ui.Type("7");
    ui.Key(key::kEnter, {key::kControl});
    ASSERT_TRUE(editor->IsDestroyed());
    EXPECT_EQ(box.parametric.box.chamfer, 7);
}

TEST_F(EditWindowTest, MovingAPivotLeavesTheGeometryInPlace) {
    SceneModel& model = ShowShape();
    const auto folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
    // Turned and unevenly scaled at the folder, the model and the mesh, so a compensation that
    // skips a level or multiplies in the wrong order moves the corner.
    folder->orientation = {20, 70, 0};
    folder->scale = {2, 1, 3};
    editor->GetScene().AttachModel(nullptr, folder);
    editor->GetScene().AttachModel(folder.get(), model.Retain());
    Select(SelectionSet::InitWithItem(&model));
    SceneMesh& mesh = *model.meshes.at(0);
    model.orientation = mesh.orientation = {30, 90, 10};
    model.scale = mesh.scale = {1, 2, 0.5f};

    // Follows whatever the pane is editing at the time of the call: the model at first, the mesh
    // after ShowMesh.
    const auto placed = [&] {
        return PlaceEditedItem(Pane().GetEditedObject(), editor->GetCurrentModel());
    };
    // World position of the mesh point (1, 1, 1), worked out afresh at each call. It goes through
    // the mesh's matrix and then the model's.
    const auto corner = [&] {
        const PlacedItem item =
            PlacedItem::Mesh(&model, 0, editor->GetCurrentModel()->GetGpuModels().byItem);
        return (item.GetMeshMatrix() * item.GetModelMatrix()).TransformPoint({1, 1, 1});
    };
    const Float3 place = corner();

    Pane().ShowModel(&model);
    Enter(Find<KXControlFloat>(Reveal("Anchor Point XYZ")), "0.5");
    // Without a real move of the anchor, the unmoved corner below would prove nothing.
    EXPECT_GT(Length(model.anchor), 0.1f);
    EXPECT_LT(Distance(corner(), place), 1e-4f);
    const Float3 modelPivot = GetWorldPivot(placed());
    ChooseForRow("Anchor Point XYZ", "Copy Special");

    Pane().ShowMesh(&mesh, &model);
    ChooseForRow("Position XYZ", "");
    EXPECT_FALSE(ui.FindMenuItem("Paste (Different Type)")->enabled);
    // Pasted onto the mesh, the copied anchor is a place in the world rather than three bare
    // numbers: the mesh's pivot lands on the model's, though the two have different local spaces.
    ChooseForRow("Anchor Point XYZ", "Paste");
    EXPECT_LT(Distance(GetWorldPivot(placed()), modelPivot), 1e-4f);
    EXPECT_LT(Distance(corner(), place), 1e-4f);
}

TEST_F(EditWindowTest, PasteReadsTheRecordThatWasCopiedAndRespectsTheTarget) {
    ShowMaterial(ShaderType::Standard).specularShininess = 80;
    ChooseForRow("Specular Shininess", "Copy");
    SceneModel& box = ShowShape();
    // The copied 80 arrives as 50, so the value is held to what the target row takes, not the
    // source row.
    ChooseForRow("Chamfer", "Paste");
    EXPECT_EQ(box.parametric.box.chamfer, 50);

    box.textureMapping = TextureMapping::CylinderZ;
    ChooseForRow("Texture Mapping", "Copy");
    ChooseForRow("Alignment", "Paste");
    EXPECT_EQ(box.alignment, Alignment::FromModel);

    box.position = {1, 2, 3};
    box.scaleLinked = false;
    ChooseForRow("Transform", "Copy");
    // The reset comes after the copy, so the position (1, 2, 3) pasted at the end can come only
    // from what the clipboard kept. It also has to leave the chamfer alone.
    ChooseForRow("Transform", "Reset");
    EXPECT_EQ(box.position, Float3());
    EXPECT_EQ(box.parametric.box.chamfer, 50);

    Pane().ShowMesh(box.meshes.at(0).get(), &box);
    ChooseForRow("Transform", "");
    EXPECT_FALSE(ui.FindMenuItem("Paste (Different Type)")->enabled);

    // The clipboard outlives the window.
    SaveAndClose();
    Open();
    const SceneModel& sphere = ShowShape(ParametricKind::Sphere);
    ChooseForRow("Transform", "Paste");
    EXPECT_EQ(sphere.position, Float3(1, 2, 3));
    EXPECT_FALSE(sphere.scaleLinked);
}

TEST_F(EditWindowTest, ThePaneMenuResetsAndRenames) {
    SceneModel& star = ShowShape(ParametricKind::Star);
    star.parametric.star.arms = 30;
    ui.ChooseInNextMenu("Reset");
    Pane().ShowPaneMenu();
    EXPECT_EQ(star.parametric.star, StarSettings());
    EXPECT_EQ(Pane().GetPage(), Page::Star);

    // The preview writes the selected model's name over its picture.
    WaitUntilIdle();
    const platform::Bitmap named = editor->GetPreview().GetDisplay().CaptureToBitmap();
    ui.InNextDialog([&](KXWindow&) {
        ui.Type("Sun");
        ui.Key(key::kEnter);
    });
    ui.DoubleClick({Pane(), KXPoint(100, 18)});
    EXPECT_EQ(star.name, "Sun");
    WaitUntilIdle();
    EXPECT_NE(editor->GetPreview().GetDisplay().CaptureToBitmap(), named);
    editor->UndoRedo(/*redo=*/false);
    WaitUntilIdle();
    EXPECT_EQ(editor->GetPreview().GetDisplay().CaptureToBitmap(), named);
    editor->UndoRedo(/*redo=*/true);

    SceneModel text(SourceType::LayerExtrusion);
    text.extrusion.bevels[2].extrude = text.extrusion.bevels[3].extrude = 9;
    // Slot 3 belongs to bevels[3]. Resetting this page clears that bevel and the shader type but
    // keeps bevels[2] at 9 and the material's name.
    SceneMaterial& material = ShowMaterial(ShaderType::Standard, &text, 3);
    material.name = "Gold";
    ui.ChooseInNextMenu("Reset");
    Pane().ShowPaneMenu();
    EXPECT_EQ(text.extrusion.bevels[2].extrude, 9);
    EXPECT_EQ(text.extrusion.bevels[3], BevelCopy());
    EXPECT_EQ(material.name, "Gold");
    EXPECT_EQ(Pane().GetPage(), Page::PhysicalMaterial);
}

TEST_F(EditWindowTest, TheHeaderShowsAShapesIconButNoneForAGear) {
    SceneModel& shape = ShowShape(ParametricKind::Star);
    const auto countIconColours = [&](ParametricKind kind) {
        shape.parametric.kind = kind;
        // The pane already shows this same model and only its kind has changed, so the page has to
        // be forced to follow.
        Pane().ShowModel(&shape, /*force=*/true);
        ui.Settle();
        const platform::Bitmap header = Pane().CaptureToBitmap();
        std::set<std::array<uint8_t, 4>> colours;
        for (int y = 9; y < 9 + 22; ++y) {
            for (int x = 2; x < 2 + 32; ++x) {
                const uint8_t* pixel = header.Pixel(x, y);
                colours.insert({pixel[0], pixel[1], pixel[2], pixel[3]});
            }
        }
        return colours.size();
    };
    EXPECT_GT(countIconColours(ParametricKind::Star), 1u);
    // An area of one colour holds nothing but background, while an icon brings in at least a
    // second.
    EXPECT_EQ(countIconColours(ParametricKind::Gear), 1u);
}

TEST_F(EditWindowTest, AShortcutBringsEvenTheLastSectionToTheTop) {
    ShowShape();
    EditWindowPanel& panel = *Pane().GetRowPanel();
    ui.Click(FindAll<ShortcutButton>(Pane()).back());
    const auto expectAtTop = [&] {
        ui.Settle();
        const int y = panel.FindControl("Enable Deformation")->GetPosition().y;
        EXPECT_EQ(y, 33);
    };
    expectAtTop();
    editor->SetSize(editor->GetSize() + KXPoint(60, 0));
    expectAtTop();

    // Back at the start of the list, no spare room may remain under the last row: the panel
    // shrinks to its natural height.
    Pane().SetListOffset(0);
    panel.ShrinkToContent();
    EXPECT_EQ(panel.GetSize().y, panel.GetNaturalHeight());
}

TEST_F(EditWindowTest, TabBringsTheFieldThatItFocusesIntoView) {
    ShowShape();
    Pane().SetListOffset(0);
    const EditWindowPanel& panel = *Pane().GetRowPanel();
    const KXObject& view = *panel.GetParent()->GetParent();
    ui.Click(Find<KXControlFloat>(Reveal("Position XYZ")));
    const int offset = panel.GetScrollOffset();
    for (int stroke = 0; stroke < 12; ++stroke) {
        ui.Key(key::kTab);
        ui.Settle();
        const KXObject* focused = KXObject::GetFocusedObject();
        ASSERT_TRUE(focused);
        const KXPoint corner = view.ScreenToClient(focused->ClientToScreen({}));
        EXPECT_TRUE(view.GetClientRect().Contains(corner)) << stroke;
        EXPECT_LE(corner.x + focused->GetSize().x, view.GetSize().x) << stroke;
        EXPECT_LE(corner.y + focused->GetSize().y, view.GetSize().y) << stroke;
    }
    // Offsets fall as the list moves up, so a smaller one means that the view went further down
    // the page.
    EXPECT_LT(panel.GetScrollOffset(), offset) << "It followed the focus down";
}

TEST_F(EditWindowTest, ANumberBeingTypedInStaysInsideTheView) {
    ShowShape();
    const EditWindowPanel& panel = *Pane().GetRowPanel();
    const KXObject& view = *panel.GetParent()->GetParent();
    for (const char* label : {"Size XYZ", "Size Segments", "Chamfer"}) {
        for (KXControlFloat* field : FindAll<KXControlFloat>(Reveal(label))) {
            ui.Click(*field);
            ui.Settle();
            ASSERT_TRUE(field->IsTyping()) << label;
            const KXPoint corner = view.ScreenToClient(field->ClientToScreen({}));
            EXPECT_LT(corner.x + field->GetSize().x, view.GetSize().x) << label;
            ui.Key(key::kEscape);
        }
    }
}

TEST_F(EditWindowTest, APageTooWideEvenForRowsOfTheirOwnScrollsSideways) {
    ShowMaterial(ShaderType::Standard);
    EditWindowPanel& panel = *Pane().GetRowPanel();
    // Panel, strip, view, container: the cast of a reference throws if a level is added or
    // removed, rather than letting the test go on with the wrong object.
    auto& container =
        dynamic_cast<EditWindowContainer&>(*panel.GetParent()->GetParent()->GetParent());
    const SidewaysScrollBar& bar = container.GetSidewaysScrollBar();
    const KXObject& strip = *panel.GetParent();
    EXPECT_EQ(bar.GetSize().y, 0) << "The default size needs none";

    const KXPoint size = container.GetSize();
    container.SetSize({180, size.y});
    ui.Settle();
    ASSERT_EQ(bar.GetSize().y, SidewaysScrollBar::kHeight);
    EXPECT_EQ(strip.GetSize().x, panel.GetContentWidth());
    // Shift turns the wheel sideways, and one notch is enough to reach the end here, where the
    // strip stands at minus the overflow.
    ui.Holding({key::kShift}, [&] { ui.Wheel({panel, {60, 40 + panel.GetScrollOffset()}}, -1); });
    EXPECT_EQ(strip.GetPosition().x, -bar.Overflow()) << "As far as it goes";
    const int middle = SidewaysScrollBar::kHeight / 2;
    ui.MoveTo({bar, {bar.GetThumb().x + 2, middle}});
    ui.Screenshot(container, "properties_sideways");
    ui.Click({bar, {1, middle}});
    EXPECT_EQ(strip.GetPosition().x, 0) << "A press on the track brings the thumb there";
    // The thumb is at the left end now, so half its width is its middle. Dragging to the far edge
    // must stop at the overflow.
    ui.Drag({bar, {bar.GetThumb().width / 2, middle}}, {bar, {bar.GetSize().x, middle}});
    EXPECT_EQ(strip.GetPosition().x, -bar.Overflow()) << "Dragged to the end";

    // The strip is still at the far end here. Widening has to bring it back to 0, as there is no
    // bar left to move it with.
    container.SetSize(size);
    ui.Settle();
    EXPECT_EQ(bar.GetSize().y, 0);
    EXPECT_EQ(strip.GetPosition().x, 0);
}

TEST_F(EditWindowTest, TheVisibilityPopupSolosFiltersAndRestores) {
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (const char* name : {"Body", "Wheel_L", "Wheel_R"})
        obj += std::string("g ") + name + "\nf 1 2 3\n";
    editor->AddModel({.path = WriteLibraryFile("Models/car.obj", obj)});
    WaitUntilIdle();
    SceneModel& car = *editor->GetSelection().GetSingleItem();
    // An empty list means that every mesh is shown. The cancelled popup has to return to exactly
    // this, not to {1, 1, 1}.
    car.meshEnabled.clear();

    auto* control = CreateChild<KXVisibilityControl>(&Pane(), KXPoint(150, 10), *editor);
    control->Bind(&car);
    KXPhase last = KXPhase::Begin;
    control->SetNotify([&](KXPhase phase) { last = phase; });
    using Flags = std::vector<uint8_t>;

    ui.InNextDialog([&](KXWindow& popup) {
        ui.Holding({key::kAlt}, [&] { ui.Click(Find<KXCheckBox>(popup, 1)); });
        EXPECT_EQ(car.meshEnabled, (Flags{0, 1, 0}));
        ui.Screenshot(popup, "properties_visibility");
        ui.Holding({key::kAlt}, [&] { ui.Click(Find<KXCheckBox>(popup, 1)); });
        EXPECT_EQ(car.meshEnabled, (Flags{1, 1, 1}));
        ui.CloseWindow(popup);
    });
    ui.Click(control);
    // The popup was closed without OK, so its edits are taken back. The last notice is Change, not
    // End, as nothing was committed.
    EXPECT_TRUE(car.meshEnabled.empty());
    EXPECT_EQ(last, KXPhase::Change);

    ui.InNextDialog([&](KXWindow& popup) {
        ui.Type("wheel");
        EXPECT_EQ(FindAll<KXCheckBox>(popup).size(), 2u);
        // Box 1 now counts within the filtered list, Wheel_L and Wheel_R, and so it is mesh 2: the
        // flags become {1, 1, 0}.
        ui.Click(Find<KXCheckBox>(popup, 1));
        ui.ClickText("OK");
    });
    ui.Click(control);
    EXPECT_EQ(car.meshEnabled, (Flags{1, 1, 0}));
    EXPECT_EQ(last, KXPhase::End);
}

}  // namespace
}  // namespace voxtrel::test
