/*
 * Checks the repair of presets without its windows: which stored paths are rewritten, which files
 * are left as they were and which textures count as unused. Tests write files and presets into a
 * temporary library, call Repair() and compare the report and the presets as loaded again. The
 * library has to be rescanned after the files are written and before the repair runs. Links
 * between folders are covered too, since a library may be reached by more than one path.
 */
#include "editor/relink/PresetRepair.h"

#include <filesystem>

#include "editor/relink/RelinkFixture.h"
#include "foundation/files/Files.h"
#include "foundation/presets/ModelPreset.h"
#include "platform/window/text/RtfReader.h"

namespace voxtrel {
namespace {

using Paths = std::vector<std::string>;

class PresetRepairTest : public test::RelinkFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
    // without the file.
    void SaveMaterial(const std::string& path, const Paths& textures) {
        Scene holder;
        ASSERT_TRUE(AddMaterial(holder, textures).SavePreset(path, thumbnail.pixels));
    }

    /// A folder with one model, which has the scene's first material.
    void SaveGroup(const char* name, Scene& preset, const char* modelPath) {
        SceneModel& folder = AddModel(preset, SourceType::GroupFolder, "");
        AddModel(preset, SourceType::ImportedFile, modelPath, &folder).materialSlots = {
            {preset.materials[0]}};
        ASSERT_TRUE(
            SaveModelPreset(root.Path(name), folder, preset, thumbnail, ThumbnailPlace::Last));
    }

    void WriteFiles(const Paths& names) {
        for (const std::string& name : names) root.Write(name, "");
    }

    // Each call scans the library again and starts a fresh repair, so a test may add or remove
    // files between calls. The report is returned by value and outlives the repair.
    RepairReport Repair() {
        library.Rescan();
        PresetRepair repair(library, scene);
        repair.Run();
        return repair.GetReport();
    }

    // Saved with the presets, so that a test can see whether rewriting one keeps its picture.
    const Bitmap thumbnail{62, 64};
};

TEST_F(PresetRepairTest, RewritesMovedAndMisspelledPaths) {
    WriteFiles({"Maps/wood/oak.png", "Maps/Steel.JPG", "Maps/rust.TGA", "Maps/hull.png",
                "Models/new/ship.obj"});
    // One map has moved to another root, one differs in the case of its name, and one in both its
    // folder and the case of its extension.
    SaveMaterial(root.Path("oak.vxmf"), {"D:/old/wood/oak.png", "maps/steel.jpg", "old/rust.tga"});
    Scene group;
    // A layer's name is not a file. It must not turn up among the bad textures, which are expected
    // to be empty.
    TextureChannel& layer = AddMaterial(group, {"old/hull.png", "Custom Layer 3"}).channels[1];
    layer.hostLayer = 2;
    SaveGroup("fleet.vx3", group, "C:/old/ship.obj");

    const RepairReport report = Repair();
    EXPECT_EQ(report.brokenPresets, Paths{});
    EXPECT_EQ(report.badTextures, Paths{});
    EXPECT_EQ(report.unusedTextures, Paths{});

    SceneMaterial oak;
    ASSERT_TRUE(oak.LoadPreset(root.Path("oak.vxmf")));
    EXPECT_EQ(oak.channels[0].path, "Maps/wood/oak.png");
    EXPECT_EQ(oak.channels[1].path, "Maps/Steel.JPG");
    EXPECT_EQ(oak.channels[2].path, "Maps/rust.TGA");
    EXPECT_EQ(oak.thumbnail, thumbnail.pixels);

    const ModelPreset fleet = LoadModelPreset(root.Path("fleet.vx3")).value();
    const SceneModel& ship = *fleet.root->children.at(0);
    EXPECT_EQ(ship.path, "Models/new/ship.obj");
    EXPECT_EQ(ship.materialSlots.at(0).material->channels[0].path, "Maps/hull.png");
    EXPECT_EQ(fleet.thumbnail, thumbnail);
}

TEST_F(PresetRepairTest, LeavesAloneWhatItCannotRead) {
    SaveMaterial(root.Path("whole.vxmf"), {"gone.png"});
    const std::string whole = test::ReadText(root.Path("whole.vxmf"));
    // A texture that cannot be found does not make its preset unreadable.
    EXPECT_TRUE(Repair().readEveryPreset);

    // Each kind of preset is tried empty, as plain text and cut off after 101 bytes.
    for (const char* name : {"a.vxmf", "a.vx3", "a.vxbf"}) {
        for (const std::string& bytes :
             {std::string(), std::string("not a preset at all"), whole.substr(0, 101)}) {
            const std::string path = root.Write(name, bytes);
            const RepairReport report = Repair();
            EXPECT_FALSE(report.readEveryPreset) << name;
            // The unreadable file and the readable preset with the missing texture both count as
            // broken.
            EXPECT_EQ(report.brokenPresets.size(), 2u);
            EXPECT_EQ(report.badTextures, Paths{root.Path("whole.vxmf") + " /// gone.png"});
            // Whatever could not be read must keep its bytes exactly.
            EXPECT_EQ(test::ReadText(path), bytes);
            platform::RemoveFile(path);
        }
    }
}

TEST_F(PresetRepairTest, OnlyOrphansAreUnused) {
    // Reasons for being kept differ: the first two are environments, paint.png lies below the
    // folder of a model in use, open.dds shares its name with the open scene's open.png, and the
    // others are named by a preset or the scene. Only the orphan has none.
    WriteFiles({"Materials/Environment/Sky/sky.hdr", kThumbnailEnvironmentPath, "Car/car.obj",
                "Car/maps/paint.png", "Maps/bevel.png", "Maps/height.exr", "Maps/open.png",
                "Maps/open.dds", "Maps/linked.png", "Maps/orphan.png"});
    Scene bevel;
    AddMaterial(bevel, {"moved/bevel.png"});
    SaveGroup("edge.vxbf", bevel, "");
    Scene rock;
    // The displacement map is held apart from the channels and is written in another case, and
    // linked.png is named by way of a link.
    AddMaterial(rock, {"Alias/linked.png"}).displacement.channel.path = "maps/HEIGHT.exr";
    SaveGroup("rock.vx3", rock, "Car/car.obj");
    // The open scene counts as a user of textures too, here with a full path.
    AddMaterial(scene, {root.Path("Maps/open.png")});
    std::filesystem::create_directory_symlink(root.Path("Maps"), root.Path("Alias"));
    const auto bevelBytes = test::ReadBytes(root.Path("edge.vxbf"));

    EXPECT_EQ(Repair().unusedTextures, Paths{"Maps/orphan.png"});
    // A .vxbf preset is read to see what it uses but not rewritten, although its stored path is
    // out of date.
    EXPECT_EQ(test::ReadBytes(root.Path("edge.vxbf")), bevelBytes);
}

TEST_F(PresetRepairTest, TakesWhatLinksLeadToOnceAndGoesRoundNoLoop) {
    WriteFiles({"Maps/orphan.png", "Maps/wood.png", "Mine/notes.txt"});
    SaveMaterial(root.Path("Mine/oak.vxmf"), {"old/wood.png"});
    elsewhere.Write("Shared/private.png", "");
    SaveMaterial(elsewhere.Path("Shared/private.vxmf"), {"maps/orphan.png"});
    // The library reaches outside itself here, so the preset and the texture behind the link
    // belong to it.
    std::filesystem::create_directory_symlink(elsewhere.Path("Shared"), root.Path("Outside"));
    // Leads from inside the library back to its root. A walk that followed it each time would
    // never end.
    std::filesystem::create_directory_symlink(root.Path(), root.Path("Mine/Loop"));
    std::filesystem::create_symlink(root.Path("Mine/oak.vxmf"), root.Path("oak link.vxmf"));

    library.Rescan();
    PresetRepair repair(library, scene);
    repair.Run();
    // Mine/oak.vxmf and Outside/private.vxmf. Neither the loop nor the link to the file adds to
    // them.
    EXPECT_EQ(repair.GetPresetCount(), 2);
    EXPECT_EQ(repair.GetReport().brokenPresets, Paths{});
    // Maps/orphan.png is missing from this list because the preset behind the link uses it.
    EXPECT_EQ(repair.GetReport().unusedTextures, Paths{"Outside/private.png"});
    SceneMaterial linked;
    ASSERT_TRUE(linked.LoadPreset(elsewhere.Path("Shared/private.vxmf")));
    EXPECT_EQ(linked.channels[0].path, "Maps/orphan.png");
}

TEST(RepairReport, FileNamesCannotGarbleIt) {
    // Braces and backslashes are RTF syntax, and \v would hide the text after it. The second name
    // tests a letter beyond ASCII.
    const RepairReport report{.unusedTextures = {"a}{\\v b.png", "é.png"}};
    std::string text;
    // Reads the report back as a text control would, so the check is on what a person sees and not
    // on the escapes.
    for (const platform::TextRun& run : platform::ReadRtf(report.ToRtf())) text += run.text;
    for (const char* part : {"2 Unused Textures:", "a}{\\v b.png", "é.png", "0 Bad Textures:"}) {
        EXPECT_NE(text.find(part), text.npos) << part;
    }
}

}  // namespace
}  // namespace voxtrel
