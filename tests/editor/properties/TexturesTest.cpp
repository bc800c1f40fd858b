/*
 * Drives the texture rows, the texture popups and the level bars of the properties pane with
 * simulated mouse and keyboard input, then checks what they leave in the scene. Most tests call
 * ShowMaterial, keep a reference to a channel of the material it returns, act on the box that
 * Face() finds and read the same reference again. Popups and file dialogs are answered by handlers
 * that have to be registered before the click that opens them. Several tests end by counting undo
 * steps, which shows that refused or cancelled actions leave none. The test of the level bars
 * needs no editor and puts two bars into a window of its own.
 */
#include "editor/properties/PropertiesTest.h"
#include "editor/properties/textures/KXPathBox.h"
#include "editor/properties/textures/LevelControls.h"
#include "foundation/images/PngFile.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXControlFloat.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel::test {
namespace {

class TexturesTest : public PropertiesTest {
protected:
    // The drags below count on this point lying 40 pixels from the box's left edge: 30 to the
    // right is still on the same face, and 100 to the left is x = -60, outside it.
    Spot Face(std::string_view label) { return {Reveal<KXPathBox>(label), KXPoint(40, 9)}; }

    /// Red on the left, and blue on the right.
    std::string WriteWideImage() {
        // Four times as wide as high, so that the popup's thumbnail has picture at one height and
        // black above it.
        platform::Bitmap image(2048, 512);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Sets the alpha byte and one colour byte of the pixel: byte 0 for x up to 1023,
                // byte 2 from 1024 on.
                image.Pixel(x, y)[x < image.width / 2 ? 0 : 2] = image.Pixel(x, y)[3] = 255;
            }
        }
        // The extension is in capitals, so a drop has to accept it in that case and store it
        // unchanged. The returned path is the full one.
        return WriteLibraryFile("textures/wood.PNG", BytesAsText(EncodePng(image)));
    }
};

TEST_F(TexturesTest, ADroppedImageIsStoredRelativeToTheLibrary) {
    const TextureChannel& diffuse = ShowMaterial(ShaderType::Standard).Channel(ChannelId::Diffuse);
    // A refused drop must leave no trace: the one undo step counted at the end belongs to the
    // second drop.
    EXPECT_FALSE(ui.Drop(Face("Diffuse"), {libraryRoot + "wood.jpeg"}));
    EXPECT_TRUE(ui.Drop(Face("Diffuse"), {WriteWideImage()}));
    EXPECT_EQ(diffuse.path, "textures/wood.PNG");
    EXPECT_TRUE(diffuse.enabled);
    // The face names the map without its folder and extension.
    EXPECT_TRUE(ui.Shows("wood"));
    Screenshot("properties_dropped_map");
    EXPECT_EQ(CountUndoSteps(), 1);
}

TEST_F(TexturesTest, DraggingAMapMovesCopiesOrClearsItOnEveryPage) {
    SceneModel text(SourceType::LayerExtrusion);
    // With and without an extrusion, times two shader types, makes four pages. The null needs its
    // cast because a braced list in a range loop must have elements of one type.
    for (SceneModel* extrusion : {static_cast<SceneModel*>(nullptr), &text}) {
        for (const ShaderType type : {ShaderType::Standard, ShaderType::Physical}) {
            SceneMaterial& material = ShowMaterial(type, extrusion);
            SCOPED_TRACE(int(Pane().GetPage()));
            TextureChannel& diffuse = material.Channel(ChannelId::Diffuse);
            const TextureChannel& specular = material.Channel(ChannelId::Specular);
            diffuse.path = "wood.png";
            // A value other than the default, so that a drag which carried only the path would be
            // noticed.
            diffuse.contrast = 0.5f;
            const Spot first = Face("Diffuse");
            // The next map's box, in the row below.
            const EditWindowPanel& panel = *Pane().GetRowPanel();
            // The row is taken by its position after Diffuse and not by a label of its own. On
            // each of the four pages it has to be the specular channel, which the expectations
            // below read.
            const auto diffuseRow = std::ranges::find(panel.GetRows(), std::string_view("Diffuse"),
                                                      &ControlDescriptor::label);
            const Spot second = {panel.GetControl(size_t(diffuseRow - panel.GetRows().begin()) + 1),
                                 KXPoint(40, 9)};

            // This drag ends on the box it began on and must change nothing, not even the undo
            // history.
            ui.Drag(first, first.Moved(30, 0));
            ui.Drag(first, second);
            // A move resets the whole source channel, its contrast included, and not just its
            // path.
            EXPECT_EQ(diffuse, TextureChannel::Default(ChannelId::Diffuse));
            EXPECT_EQ(specular.path, "wood.png");
            EXPECT_EQ(specular.contrast, 0.5f);

            // With Alt held the source keeps its map, so both channels have it afterwards.
            ui.Holding({key::kAlt}, [&] { ui.Drag(second, first); });
            EXPECT_EQ(specular.path, "wood.png");
            // Letting go outside the boxes clears the channel that was dragged.
            ui.Drag(second, second.Moved(-100, 0));
            EXPECT_EQ(specular, TextureChannel::Default(ChannelId::Specular));
            EXPECT_EQ(diffuse.path, "wood.png");
        }
    }
    // Three steps a page: the move, the copy and the clearing. The drag within one box adds none.
    EXPECT_EQ(CountUndoSteps(), 4 * 3);
}

TEST_F(TexturesTest, ThePopupShowsALiveThumbnailAndOnlyOkKeepsItsEdits) {
    SceneMaterial& material = ShowMaterial(ShaderType::Standard);
    // A copy by value, so that each comparison sets the material against its state before the
    // first popup.
    const MaterialSettings before = material;
    const std::string image = WriteWideImage();
    const KXPoint leftHalf(320, 185), above(320, 100);
    // Empty in the first pass, where value_or compares the folder with itself and passes. Later
    // passes compare with the folder of the pass before.
    std::optional<std::string> startFolder;

    // An empty ending closes the window without a button. The check at the top of a pass judges
    // the popup of the pass before, so Cancel and closing are both covered, and OK is judged after
    // the loop.
    for (const std::string_view ending : {"Cancel", "", "OK"}) {
        EXPECT_EQ(before, material);
        // The handler only waits here; the click on the Specular face at the end of the pass opens
        // the popup that runs it.
        ui.InNextDialog([&](KXWindow& popup) {
            ui.ChooseInNextFileDialog({image});
            ui.ClickText("Load Texture");
            // An empty channel always starts from the same folder, whatever was chosen before.
            EXPECT_EQ(ui.LastFileDialog().folder, startFolder.value_or(ui.LastFileDialog().folder));
            startFolder = ui.LastFileDialog().folder;
            // The resolution and the thumbnail's pixels can be relied on only once the loading has
            // come to rest.
            WaitUntilIdle();
            EXPECT_TRUE(ui.Shows("Resolution: 2048, 512"));
            EXPECT_GT(ui.PixelAt(popup, leftHalf).r, 200);
            EXPECT_EQ(ui.PixelAt(popup, above), kBlack);
            ui.Screenshot(popup, "properties_texture_popup");

            // Between them the two boxes switch invert on and affectedBySpecularMap off, as the
            // checks after the loop show. Inverting takes the left half's red from above 200 to
            // below 50.
            ui.Click(Find<KXCheckBox>(popup, 0));
            ui.Click(Find<KXCheckBox>(popup, 1));
            WaitUntilIdle();
            EXPECT_LT(ui.PixelAt(popup, leftHalf).r, 50);
            ending.empty() ? ui.CloseWindow(popup) : ui.ClickText(ending);
        });
        ui.Click(Face("Specular"));
    }
    EXPECT_TRUE(material.Channel(ChannelId::Specular).invert);
    EXPECT_FALSE(material.reflection.affectedBySpecularMap);
    // Loading the image and ticking both boxes make one step together, and the two abandoned
    // popups make none.
    EXPECT_EQ(CountUndoSteps(), 1);
}

TEST_F(TexturesTest, TheNormalMapPopupTakesALayerAndTabsThroughItsFields) {
    const TextureChannel& map = ShowMaterial(ShaderType::Physical).Channel(ChannelId::NormalBump);
    ui.InNextDialog([&](KXWindow& popup) {
        // The menu's answer is queued first, because the click on the popup's first button opens
        // the menu.
        ui.ChooseInNextMenu("Custom Layer 10");
        ui.Click(Find<KXButton>(popup));
        // The first Tab reaches the amount, where -900 is held to the limit of -5. The second
        // reaches the horizontal repeat; typing replaces the field's text, so it becomes 4, and
        // the vertical repeat stays 1.
        for (const char* text : {"-900", "4"}) {
            ui.Key(key::kTab);
            ui.Type(text);
        }
        ui.Screenshot(popup, "properties_normal_popup");
        EXPECT_TRUE(FindAll<LevelControl>(popup).empty());
        ui.ClickText("OK");
    });
    ui.Click(Face("Normal Bump"));
    EXPECT_EQ(map.path, "Custom Layer 10");
    // Layers are numbered from 1 in the menu and from 0 in the channel.
    EXPECT_EQ(map.hostLayer, 9);
    EXPECT_EQ(map.amount, -5);
    EXPECT_EQ(map.uv.repeat, Float2(4, 1));
}

TEST_F(TexturesTest, ACopiedEnvironmentPastesOntoTextureRowsEvenInALaterOpening) {
    TextureChannel& environment = editor->GetScene().environment;
    // Kept by value, because the loop closes and reopens the editor and from then on uses this
    // string and not the reference.
    const std::string path = environment.path;
    ui.InNextDialog([&](KXWindow& popup) {
        EXPECT_FALSE(ui.Shows("Opacity:"));
        ui.ChooseInNextMenu("Copy Environment Map");
        ui.RightClick({popup, KXPoint(400, 54)});
        ui.ClickText("OK");
    });
    EXPECT_TRUE(Pane().RunTexturePopup(nullptr, environment, nullptr));
    // Changed after the copy was made, yet expected in the pasted channel: the paste delivers the
    // environment with its later contrast.
    environment.contrast = 0.25f;

    // The first pass pastes in the opening where the copy was made, the second after saving,
    // closing and opening again.
    for (int opening = 0; opening < 2; ++opening) {
        const TextureChannel& map = ShowMaterial(ShaderType::Standard).Channel(ChannelId::Diffuse);
        ChooseForRow("Diffuse", "Paste");
        EXPECT_EQ(map.path, path);
        EXPECT_EQ(map.contrast, 0.25f);
        SaveAndClose();
        Open();
    }
}

TEST(LevelControlsTest, HandlesKeepTheirOrderOnlyForTheInput) {
    UiDriver ui;
    KXWindow window(nullptr, {}, {200, 100}, "");
    InputLevels input;
    OutputLevels output;
    // A track of 100 pixels.
    InputLevelControl inputBar(&window, {40, 10}, {110, 14}, input);
    OutputLevelControl outputBar(&window, {40, 50}, {110, 23}, output);
    window.Show(true);
    // The bars are 110 pixels wide with 5 pixels of margin on either side of the track, so a value
    // v lies at x = 100v + 5. Positions here count from the start of the track.
    const auto drag = [&](const KXObject& bar, int from, int to) {
        ui.Drag({bar, KXPoint(from + 5, 5)}, {bar, KXPoint(to + 5, 5)});
    };

    struct Case {
        InputLevels before;
        int from, to;
        InputLevels after;
    };
    // In turn: the middle handle moves freely; the low one stops at the high one, 0.75, and leaves
    // the middle value at 0.5; where low and high lie together, a drag to the right takes the high
    // one and a drag to the left the low one, as the other could not move that way.
    for (const Case& test : {
             Case{{0, 0.5f, 1}, 50, 25, {0, 0.25f, 1}},
             Case{{0, 0.5f, 0.75f}, 0, 100, {0.75f, 0.5f, 0.75f}},
             Case{{0, 0.5f, 0}, 0, 50, {0, 0.5f, 0.5f}},
             Case{{1, 0.5f, 1}, 100, 50, {0.5f, 0.5f, 1}},
         }) {
        input = test.before;
        drag(inputBar, test.from, test.to);
        EXPECT_EQ(input, test.after) << test.from << " to " << test.to;
    }
    // The output's handles may pass each other: the high one goes to 0.25, then the low one beyond
    // it to 0.75.
    drag(outputBar, 100, 25);
    drag(outputBar, 0, 75);
    EXPECT_EQ(output, (OutputLevels{0.75f, 0.25f}));
}

TEST_F(TexturesTest, AMapNameIsCentredInItsFace) {
    TextureChannel& diffuse = ShowMaterial(ShaderType::Standard).Channel(ChannelId::Diffuse);
    const auto paint = [&](std::string path) {
        diffuse.path = std::move(path);
        KXPathBox& box = Reveal<KXPathBox>("Diffuse");
        // The path was set behind the pane's back, so the box has to be told to show it.
        box.Refresh();
        ui.Settle();
        return box.CaptureToBitmap();
    };
    // Nothing stands between the folder and the extension, so this face has a map but no letters.
    // It is the background that the others are compared with.
    const platform::Bitmap blank = paint("maps/.png");
    // The first and last of the face's columns where the text changed a pixel.
    const auto inkedColumns = [&](std::string path) {
        const platform::Bitmap face = paint(std::move(path));
        // Starts with the ends reversed, so that the first changed pixel replaces both.
        std::pair<int, int> columns{face.width, -1};
        for (int y = 0; y < face.height; ++y) {
            // The face takes up only the first 102 columns of the box.
            for (int x = 0; x < 102; ++x) {
                if (std::equal(face.Pixel(x, y), face.Pixel(x, y) + 4, blank.Pixel(x, y))) continue;
                columns = {std::min(columns.first, x), std::max(columns.second, x)};
            }
        }
        return columns;
    };
    // The name is laid out in the face's box as the face's text always is: as much as fits the
    // first line, centred.
    for (const char* name : {"maps/wood.png", "maps/weathered oak planks.png"}) {
        const auto [left, right] = inkedColumns(name);
        EXPECT_GT(left, 8) << name;
        // Compares the margins on both sides: text from column 30 to 71 would give 28 and 28. Two
        // pixels of difference are allowed.
        EXPECT_NEAR(left - 2, 99 - right, 2) << name << ": " << left << " to " << right;
    }
}

TEST_F(TexturesTest, ShowInExplorerShowsAMapOrSaysThatItIsMissing) {
    TextureChannel& diffuse = ShowMaterial(ShaderType::Standard).Channel(ChannelId::Diffuse);
    diffuse.path = "textures/gone.png";
    ui.InNextDialog([&](KXWindow& dialog) {
        // The cast to a reference throws if another kind of dialog comes up. The message gives the
        // full path, although the channel stores a relative one.
        EXPECT_EQ(dynamic_cast<KXPopupDialog&>(dialog).GetMessage(),
                  "The file could not be found:\n" + libraryRoot + "textures/gone.png");
        ui.Screenshot(dialog, "properties_missing_map");
        ui.ClickText("OK");
        EXPECT_FALSE(dialog.IsVisible());
    });
    ChooseForRow("Diffuse", "Show in Explorer");
    EXPECT_TRUE(ui.Opened().empty());

    diffuse.path = "textures/wood.PNG";
    const std::string image = WriteWideImage();
    ChooseForRow("Diffuse", "Show in Explorer");
    // Only the second request reached the file manager, and it got the full path of the map.
    EXPECT_EQ(ui.Opened(), std::vector{image});
}

}  // namespace
}  // namespace voxtrel::test
