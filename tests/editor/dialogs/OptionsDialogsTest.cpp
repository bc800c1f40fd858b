/*
 * Checks first how an OBJ file is searched for a material library that exists, then drives the
 * import options and preferences dialogs through the editor. The dialog tests line up their script
 * and menu choices before the call or click that opens the dialog, and then compare what the
 * editor returns or keeps. Both closing with OK and leaving without it are covered, since some
 * changes wait for OK and others do not.
 */
#include "editor/dialogs/ImportOptionsUI.h"
#include "editor/editing/UIPrefsFile.h"
#include "editor/support/EditorTest.h"
#include "foundation/files/Files.h"
#include "render/core/Renderer.h"
#include "render/scene/VoxtrelRenderer.h"
#include "support/CutFiles.h"
#include "ui/kx/controls/KXCheckBox.h"

namespace voxtrel::test {
namespace {

TEST(HasMaterialLibraryTest, LooksForALibraryThatExists) {
    const std::pair<const char*, bool> cases[] = {
        {"v 0 0 0\r\n \tmtllib  my paint.mtl \r\n", true},
        {"mtllib gone.mtl\nmtllib my paint.mtl", true},
        // Statements are found as the reader finds them.
        {"mtllib\nmtllib my paint.mtl\n", true},
        {"\xEF\xBB\xBFmtllib my paint.mtl\n", true},
        {"v 0 0 0\rmtllib my paint.mtl", true},
        {"mtllibmy paint.mtl\n", false},
        {"mtllib gone.mtl\n", false},
        {"# mtllib my paint.mtl\n", false},
        {"", false},
    };
    const TempFolder folder;
    folder.Write("my paint.mtl", "newmtl red\n");
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(HasMaterialLibrary(folder.Write("model.obj", text)), expected) << text;
    }
    EXPECT_FALSE(HasMaterialLibrary(folder.Path("missing.obj")));

    // Cut while it is read, a file is as good as missing, whatever was read before the cut.
    const std::string path =
        folder.Write("cut.obj", "mtllib my paint.mtl\n#" + std::string(8192, ' '));
    // The file is 8213 bytes long and its statement takes the first 20, so a cut at 4096 falls in
    // the padding, well behind the statement.
    const CutAfterMapping cut(path, 4096);
    EXPECT_FALSE(HasMaterialLibrary(path));
    // Without this check, the false above could come from something other than the cut.
    EXPECT_TRUE(cut.Happened());
}

class OptionsDialogsTest : public EditorTest {
protected:
    /// The box that stands left of an import option's label.
    void Toggle(KXWindow& dialog, std::string_view label) {
        const platform::Point text = ui.FindText(label).value().screen;
        const KXPoint at = dialog.ScreenToClient({text.x, text.y});
        // The click goes to a fixed column at the label's height. Labels right of 240 have their
        // box at 247; on the left it is at 32 in the top and bottom rows and at 47 in the rows
        // from 60 to 200. A label at (100, 120) is clicked at (47, 120), so moving controls in the
        // dialog means adjusting these numbers.
        ui.Click({dialog, KXPoint(at.x > 240 ? 247 : at.y < 60 || at.y > 200 ? 32 : 47, at.y)});
    }

    void Choose(std::string_view shown, const std::string& item) {
        ui.ChooseInNextMenu(item);
        ui.ClickText(shown);
    }

    void InPreferences(std::function<void(KXWindow&)> script) {
        // The menu choice and the dialog script must both be waiting before the click on File,
        // which sets off the whole chain.
        ui.ChooseInNextMenu("Preferences");
        ui.InNextDialog(std::move(script));
        ui.ClickText("File");
    }
};

TEST_F(OptionsDialogsTest, ImportOptionsFollowTheControls) {
    WriteLibraryFile("Models/car.mtl", "newmtl red\n");
    WriteLibraryFile("Models/car.obj", "mtllib car.mtl\n");
    Open();
    ui.InNextDialog([&](KXWindow& dialog) {
        EXPECT_FALSE(ui.Shows("C4D Options"));
        // The first click turns the materials off, the second lands on a disabled box, and the
        // third turns them on again, so the expected options mention neither field.
        Toggle(dialog, "Load Material");
        Toggle(dialog, "Diffuse Map");  // Disabled by now.
        Toggle(dialog, "Load Material");
        Toggle(dialog, "Opacity");
        Toggle(dialog, "Invert Normals");
        Choose("Physical Shader", "Standard Shader");
        Choose("Bump", "Normal");
        Choose("Model Center", "Bottom");
        ui.Key(key::kEnter);
    });
    // Fields left out keep their defaults, so the comparison also catches a control that changes
    // an option other than its own.
    const ImportOptions expected{.invertNormals = true,
                                 .opacity = true,
                                 .bumpIsNormalMap = true,
                                 .shaderType = ShaderType::Standard,
                                 .alignment = Alignment::Bottom};
    EXPECT_EQ(editor->ChooseImportOptions("Models/car.obj", false), expected);

    ui.InNextDialog([&](KXWindow&) { ui.Key(key::kEscape); });
    // Escape yields no options at all, which the caller can tell from accepted defaults.
    EXPECT_FALSE(editor->ChooseImportOptions("Models/car.obj", false));
}

TEST_F(OptionsDialogsTest, ImportOptionsThatTheFileCannotServeStayOff) {
    Open();
    ui.InNextDialog([&](KXWindow& dialog) {
        // The OBJ file names no material library, so this click must not switch the option on.
        Toggle(dialog, "Load Material");
        ui.Screenshot(dialog, "dialog-import-obj");
        ui.ClickText("OK");
    });
    const auto bare = editor->ChooseImportOptions(WriteLibraryFile("a.obj", "v 0 0 0\n"), false);
    EXPECT_FALSE(bare.value().loadMaterials || bare->diffuseMap || bare->otherMaterialValues);

    ui.InNextDialog([&](KXWindow& dialog) {
        Toggle(dialog, "Load Animation");
        ui.Screenshot(dialog, "dialog-import-c4d");
        ui.ClickText("OK");
    });
    // One click turns the animation off, and the other options must still have their defaults.
    EXPECT_EQ(editor->ChooseImportOptions("walk_001.c4d", /*sequence=*/true),
              ImportOptions{.loadAnimation = false});
}

TEST_F(OptionsDialogsTest, PreferencesTakeEffectAtOk) {
    Open();
    // The same edits run twice. The second run finds "2048" and "WER" to click on only because
    // Cancel has kept the earlier choices.
    const auto editAndPress = [&](const char* button) {
        InPreferences([&](KXWindow& dialog) {
            ui.Click(Find<KXCheckBox>(dialog, 0));
            Choose("2048", "4096");
            Choose("WER", "ERT");
            ui.Screenshot(dialog, "dialog-preferences");
            ui.ClickText(button);
        });
    };
    editAndPress("Cancel");
    EXPECT_EQ(editor->GetPreferences(), EditorPreferences());
    EXPECT_EQ(renderer.GetRenderer().GetPrefs().textureSizeLevel, 1);

    editAndPress("OK");
    EXPECT_FALSE(editor->GetPreferences().showTooltips);
    EXPECT_EQ(editor->GetPreferences().transformShortcuts, TransformShortcuts::ERT);
    // The preferences are loaded anew, so this checks what OK has stored. Going from 2048 to 4096
    // raises the level from 1 to 2.
    RenderPrefs stored;
    LoadRenderPrefs(stored);
    EXPECT_EQ(stored.textureSizeLevel, 2);
    // Sets the level back to the 1 that the test found, so the change does not stay behind in the
    // renderer.
    renderer.GetRenderer().SetTextureSizeLevel(1);
}

TEST_F(OptionsDialogsTest, ClearedCachesAndImportDefaultsOutliveCancel) {
    Open();
    ASSERT_TRUE(editor->GetUICache().Write("thumbnail", std::vector<uint8_t>(100, 7)));
    InPreferences([&](KXWindow&) {
        ui.ClickText("Clear");
        // The script for the options dialog is queued inside the preferences script, just before
        // "Set" opens that second dialog.
        ui.InNextDialog([&](KXWindow& dialog) {
            Toggle(dialog, "Use Auto-Normals");
            ui.ClickText("OK");
        });
        ui.ClickText("Set");
        ui.ClickText("Cancel");
    });
    // The preferences were left with Cancel, yet the cache entry is gone and the new import
    // defaults are in force and on disk.
    EXPECT_FALSE(editor->GetUICache().Find("thumbnail"));
    EXPECT_TRUE(editor->GetPreferences().importOptions.autoNormals);
    EXPECT_TRUE(FileExists(GetUIPrefsPath()));
}

}  // namespace
}  // namespace voxtrel::test
