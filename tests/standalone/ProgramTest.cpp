/*
 * Runs the command line within the test process and checks the exit status, the printed text and
 * the files written. Run passes the arguments to RunProgram with string streams for its output and
 * the test effect as the effect to load, and a test steers the outcome by replacing handlers in
 * effect_ before it calls Run. In these tests kBadArguments answers a faulty command line and
 * kFailed whatever goes wrong after that, even where a picture was written. Warnings leave the
 * status at kComplete.
 */
#include "standalone/program/Program.h"

#include <gmock/gmock.h>

#include <sstream>

#include "foundation/files/Files.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/PngFile.h"
#include "foundation/log/Losses.h"
#include "foundation/scene/Scene.h"
#include "host/params/ParamReaders.h"
#include "platform/system/FileSystem.h"
#include "support/TestFiles.h"
#include "support/host/TestEffect.h"

namespace voxtrel::standalone {
namespace {

using hostapi::Command;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ProgramTest : public ::testing::Test {
protected:
    // Both streams are emptied first, so out_ and errors_ hold the text of the latest run only. A
    // test that compares them must do so before it runs again.
    ExitStatus Run(std::vector<std::string> arguments) {
        out_.str("");
        errors_.str("");
        return RunProgram(std::move(arguments),
                          {out_, errors_, true, "", [] { return test::TestEffect::Main; }});
    }

    test::TestEffect effect_;
    // Members are initialised in the order they are declared, so the folder must stay above
    // project_ and png_, which are made from it.
    const test::TempFolder folder_;
    // Red rises by 10 a frame, from 0 at frame 0 to 100 at frame 10, so a pixel tells which frame
    // it came from. No length is given, which leaves the composition at 90 frames.
    const std::string project_ = folder_.Write("fade.json", R"({
        "composition": {"size": [16, 8]},
        "layers": [{"type": "solid", "color": {"keys": [[0, "#000000"], [10, [100, 0, 0]]]},
                    "effects": [{}]}]})");
    const std::string png_ = folder_.Path("out.png");
    std::ostringstream out_, errors_;
};

TEST_F(ProgramTest, RendersNumberedFramesWithAReport) {
    const std::string report = folder_.Path("report.json");
    // A range puts a number of four digits before the extension, so out.png becomes out_0003.png
    // and out_0004.png.
    ASSERT_EQ(Run({"render", project_, "-o", png_, "--frames", "3-4", "--size", "8x4", "--report",
                   report}),
              kComplete);
    const Bitmap last = DecodePng(test::ReadBytes(folder_.Path("out_0004.png")));
    ASSERT_EQ(last.width, 8);
    // Frame 4 of the fade is 4 * 10 = 40 in red. The pixel is the last one of the picture at its
    // reduced size, so the layer must reach the corner.
    EXPECT_THAT(std::span(last.Pixel(7, 3), 4), ElementsAre(40, 0, 0, 255));
    EXPECT_THAT(test::ReadText(report),
                ::testing::MatchesRegex(R"(\{"frames": \[(\{"seconds": [0-9.]+\}(, )?){2}\], )"
                                        R"("peak_memory_mb": [0-9.]+\}.)"));
    EXPECT_THAT(out_.str(), HasSubstr("100%"));
    EXPECT_EQ(errors_.str(), "");

    // The number signs set the place and the width of the number, so frame 5 is written to
    // f05.exr. Its red is 50 of 255, stored as a fraction.
    ASSERT_EQ(Run({"render", project_, "-o", folder_.Path("f##.exr"), "--frames", "5"}), kComplete);
    EXPECT_NEAR(LoadExr(folder_.Path("f05.exr")).pixels.at(0), 50 / 255.0, 1e-3);

    // A project is JSON, whatever its name.
    const std::string shot = folder_.Write("shot", test::ReadText(project_));
    // Frame 89 is the last of the composition's 90.
    EXPECT_EQ(Run({"render", shot, "-o", png_, "--frames", "89"}), kComplete);
    // A model's animation may outrun the composition of its project, which its user did not set.
    const std::string model = folder_.Write("tri.obj", "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n");
    EXPECT_EQ(Run({"render", model, "-o", png_, "--frames", "120"}), kComplete);
}

TEST_F(ProgramTest, SettingsReachTheEffect) {
    const auto copyInput = effect_.handlers[Command::SmartRender];
    // The values are checked while the frame renders, as the effect sees them. Popups give the
    // place of the choice, counted from 1.
    effect_.handlers[Command::SmartRender] = [&](CommandContext& context) {
        EXPECT_EQ(GetPopupParam(context, ParamId{104}), 2);
        EXPECT_EQ(GetPointParam(context, ParamId{202}), Float2(3, -4));
        EXPECT_TRUE(GetCheckboxParam(context, ParamId::ShadowsEnable));
        EXPECT_EQ(GetPopupParam(context, ParamId{1452}), 3);
        EXPECT_EQ(GetPopupParam(context, ParamId{5103}), 4);
        EXPECT_TRUE(context.Suite<hostapi::AppSuite>().IsRenderEngine());
        copyInput(context);
    };
    // A choice can be given by its text, as 3D Grid is for place 2, or by its place, as 4 is for
    // 5103. The quotes make "2" a text, which is place 3 of 1452, because place 2 reads "1".
    // Options may stand before the project as well as after it.
    EXPECT_EQ(
        Run({"render", "--set", "104=3D Grid", project_, "-o", png_, "--set", "202=3,-4", "--set",
             "5102=true", "--set", "1452=\"2\"", "--set", "5103=4", "--render-engine"}),
        kComplete);
}

TEST_F(ProgramTest, FailuresGiveOneLineAndNoFile) {
    const std::string notRead =
        " is not read; voxtrel reads projects (.json) and models (.obj .c4d .vx3 .pdf .ai)";
    const std::string ship = folder_.Write("ship.fbx", "Kaydara FBX Binary");
    // The extension is in capitals here but is expected in small letters in the message, so it is
    // compared and shown without regard to case.
    const std::string part = folder_.Write("part.STL", "solid part");
    // JSON too, but not a project.
    const std::string scene = folder_.Write("scene.gltf", R"({"asset": {"version": "2.0"}})");
    const std::string notes = folder_.Write("notes", "Render the ship.");
    // The status separates a command line that cannot be carried out as written from files and
    // searches that fail. The message is only a part of the expected line, so it should hold what
    // tells the case from its neighbours.
    const struct {
        std::vector<std::string> arguments;
        ExitStatus status;
        std::string message;
    } cases[] = {
        {{}, kBadArguments, "subcommand"},
        {{"frobnicate", project_},
         kBadArguments,
         "\"frobnicate\" is not a command; the commands are render, setup, export, params and "
         "about"},
        {{"render", ship, "-o", png_}, kFailed, ship + ": this kind of file (.fbx)" + notRead},
        {{"export", part, "-o", folder_.Path("part.obj")},
         kFailed,
         part + ": this kind of file (.stl)" + notRead},
        {{"setup", scene}, kFailed, scene + ": this kind of file (.gltf)" + notRead},
        {{"render", notes, "-o", png_},
         kFailed,
         notes + ": a file without an extension that is not JSON" + notRead},
        {{"render", project_, "-o", png_, "--frames", "88-90"},
         kBadArguments,
         "--frames 88-90: the composition has 90 frames, 0 to 89"},
        // A shell takes the quotes off a text, so a number that is also a choice's text must
        // agree with its place.
        {{"render", project_, "-o", png_, "--set", "5103=2048"},
         kBadArguments,
         "--set 5103=2048: parameter 5103 (Map Size) takes a place from 1 to 6, and the choice "
         "\"2048\" is place 4; give 5103=4, or the text in quotes: '5103=\"2048\"'"},
        {{"render", project_, "-o", png_, "--set", "1452=2"},
         kBadArguments,
         "--set 1452=2 is ambiguous: place 2 of parameter 1452 (Multisampling) is \"1\", and the "
         "choice \"2\" is place 3; give 1452=3, or the text in quotes: '1452=\"2\"'"},
        {{"render", project_, "-o", png_, "--set", "5102=2"},
         kBadArguments,
         "--set 5102=2: parameter 5102 (Enable) takes true or false, or 1 or 0"},
        {{"render", project_}, kBadArguments, "--output"},
        {{"render", project_, "-o", "a.gif"}, kBadArguments, ".png or .exr"},
        {{"render", project_, "-o", png_, "--depth", "12"}, kBadArguments, "--depth"},
        {{"render", project_, "-o", png_, "--size", "64"}, kBadArguments, "--size"},
        {{"render", project_, "-o", png_, "--frames", "5-2"}, kBadArguments, "--frames"},
        {{"render", project_, "-o", png_, "--set", "119=0"}, kBadArguments, "1 to 1000"},
        {{"render", folder_.Path("none.json"), "-o", png_}, kFailed, "cannot read"},
        {{"render", folder_.Path("none.obj"), "-o", png_}, kFailed, "cannot read"},
        {{"render", folder_.Write("bad.vx3", "?"), "-o", png_},
         kFailed,
         "bad.vx3: it is not a model preset"},
        {{"render", folder_.Write("empty.vx3", ""), "-o", png_}, kFailed, "empty.vx3: it is empty"},
        {{"render", folder_.Write("bad.json", "\xFF\n{"), "-o", png_}, kFailed, "bad.json"},
        {{"render", project_, "-o", folder_.Path("no/such.png")}, kFailed, "cannot write"},
        {{"params", "zebra"}, kFailed, "zebra"},
    };
    for (const auto& [arguments, status, message] : cases) {
        EXPECT_EQ(Run(arguments), status) << message;
        EXPECT_THAT(errors_.str(), HasSubstr(message));
        // The first line break must also be the last character, which makes it one line. For an
        // empty text both sides would be the same huge number, so it is the check above that
        // demands a message.
        EXPECT_EQ(errors_.str().find('\n'), errors_.str().size() - 1) << message;
    }

    // An effect that draws nothing, one that complains, and one that fails.
    auto& render = effect_.handlers[Command::SmartRender] = nullptr;
    EXPECT_EQ(Run({"render", folder_.Write("bad.obj", "?"), "-o", png_}), kFailed);
    // The line break and the space after it must come out as a single space, since a failure takes
    // one line.
    render = [](CommandContext& context) { context.out.SetReturnMessage("Too many,\n please"); };
    EXPECT_EQ(Run({"render", project_, "-o", png_}), kFailed);
    EXPECT_EQ(errors_.str(), "voxtrel: frame 0 failed: Too many, please\n");
    render = [](CommandContext& context) { context.result = hostapi::Error::Internal; };
    // The model that drew nothing has its frame written.
    ASSERT_TRUE(platform::RemoveFile(png_));
    EXPECT_EQ(Run({"render", project_, "-o", png_}), kFailed);
    // The file was removed just before, so it could only have come from the failed run.
    EXPECT_FALSE(FileExists(png_));
}

// What a frame lacks is told a line each and once in a run, and its picture is written all the
// same; the status says that the output is incomplete. What the host drew in place of what was
// asked is a warning.
TEST_F(ProgramTest, AFrameThatLacksSomethingIsWrittenAndToldOf) {
    auto& render = effect_.handlers[Command::SmartRender];
    // A copy, although render is a reference: the handler assigned below calls it and would
    // otherwise call itself.
    const auto copyInput = render;
    int renders = 0;
    render = [&](CommandContext& context) {
        ++renders;
        copyInput(context);
        auto& utility = context.Suite<hostapi::UtilitySuite>();
        utility.ReportInfo(context.pluginId, "Texture Wood.JPG left out: it cannot be found.");
        utility.ReportInfo(context.pluginId, "Group 2 is left out: it would take 9.0 GB.");
    };
    // Both frames report the same two losses, yet each is printed once, in the order reported. The
    // pictures are complete files, but the status is still kFailed.
    EXPECT_EQ(Run({"render", project_, "-o", png_, "--frames", "0-1"}), kFailed);
    EXPECT_EQ(renders, 2);
    EXPECT_TRUE(FileExists(folder_.Path("out_0000.png")));
    EXPECT_TRUE(FileExists(folder_.Path("out_0001.png")));
    EXPECT_EQ(errors_.str(),
              "voxtrel: Texture Wood.JPG left out: it cannot be found.\n"
              "voxtrel: Group 2 is left out: it would take 9.0 GB.\n");

    // Where the picture cannot go is known before any frame is drawn.
    EXPECT_EQ(Run({"render", project_, "-o", folder_.Path("no/such.png")}), kFailed);
    EXPECT_EQ(Run({"render", project_, "-o", png_, "--report", folder_.Path("no/r.json")}),
              kFailed);
    EXPECT_THAT(errors_.str(), HasSubstr("r.json: No such file or directory"));
    // Still 2 after two more runs: a missing folder, for the picture or for the report, is noticed
    // before the effect is asked to render.
    EXPECT_EQ(renders, 2);

    render = copyInput;
    const std::string text = folder_.Write("text.json", R"({"composition": {"size": [64, 32]},
        "layers": [{"type": "text", "text": "Hi", "font_size": 20, "font": "No Such Font 123"}]})");
    // Another font stands in, so nothing is missing from the picture and the status stays
    // kComplete.
    EXPECT_EQ(Run({"render", text, "-o", png_}), kComplete);
    EXPECT_THAT(errors_.str(),
                ::testing::MatchesRegex("voxtrel: warning: No font \"No Such Font 123\" is "
                                        "installed; its text is set in [A-Za-z ]+\\.\n"));

    // So is what the effect marks as a warning, such as a font of a PDF file drawn with another.
    render = [&](CommandContext& context) {
        copyInput(context);
        // kWarningMark at the start of the text is what sets a warning apart from a loss. The mark
        // is not printed; "warning: " stands in its place, and the line comes once for the two
        // frames.
        context.Suite<hostapi::UtilitySuite>().ReportInfo(
            context.pluginId, std::string(kWarningMark) + "a.pdf: the font F is drawn with G.");
    };
    EXPECT_EQ(Run({"render", project_, "-o", png_, "--frames", "0-1"}), kComplete);
    EXPECT_EQ(errors_.str(), "voxtrel: warning: a.pdf: the font F is drawn with G.\n");
}

// What the scene lacks may be why an export cannot be made, so it is told before the failure.
TEST_F(ProgramTest, AnExportThatFailsSaysWhatItsSceneLacks) {
    // An export reaches the effect as an event, so this handler plays its answer.
    effect_.handlers[Command::Event] = [](CommandContext& context) {
        context.out.SetReturnMessage("There is nothing to export.");
    };
    const std::string project = folder_.Write("gone.json", R"({"layers": [{"type": "solid",
        "effects": [{"scene": {"models": [{"preset": "gone.vx3"}]}}]}]})");
    // The preset's name is taken relative to the project's folder, as the full path in the message
    // shows. The loss is named by its place in the project, and it comes before the effect's own
    // message.
    EXPECT_EQ(Run({"export", project, "-o", folder_.Path("gone.obj")}), kFailed);
    EXPECT_EQ(errors_.str(), "voxtrel: layers[0].effects[0].scene.models[0].preset: Model preset " +
                                 folder_.Path("gone.vx3") +
                                 " left out: it cannot be found.\n"
                                 "voxtrel: There is nothing to export.\n");

    // A warning leaves the export complete.
    effect_.handlers[Command::Event] = [](CommandContext& context) {
        context.Suite<hostapi::UtilitySuite>().ReportInfo(
            context.pluginId, std::string(kWarningMark) + "a.pdf: the font F is drawn with G.");
    };
    EXPECT_EQ(Run({"export", project_, "-o", folder_.Path("fade.obj")}), kComplete);
    EXPECT_EQ(errors_.str(), "voxtrel: warning: a.pdf: the font F is drawn with G.\n");
}

// A size of another shape than the composition's shows all of it at one scale, centred.
TEST_F(ProgramTest, APictureOfAnotherShapeStretchesNothing) {
    const std::string square = folder_.Write("square.json", R"({
        "composition": {"size": [16, 8]},
        "layers": [{"type": "solid", "color": "#ff0000", "effects": [{}]}]})");
    const struct {
        const char* size;
        int redWidth, redHeight;
    } cases[] = {{"32x16", 32, 16}, {"8x12", 8, 4}, {"40x10", 20, 10}};
    // The scale is the smaller of width / 16 and height / 8. For 8x12 that is 0.5, which gives 8
    // by 4; for 40x10 it is 1.25, which gives 20 by 10. The rest stays transparent.
    for (const auto& [size, redWidth, redHeight] : cases) {
        ASSERT_EQ(Run({"render", square, "-o", png_, "--size", size}), kComplete) << size;
        const Bitmap picture = DecodePng(test::ReadBytes(png_));
        int width = 0, height = 0;
        // Counts the covered pixels along the middle row, and below along the middle column. Both
        // lines cross the layer only because it is centred.
        for (int x = 0; x < picture.width; ++x)
            width += picture.Pixel(x, picture.height / 2)[3] > 0;
        for (int y = 0; y < picture.height; ++y)
            height += picture.Pixel(picture.width / 2, y)[3] > 0;
        EXPECT_EQ(std::to_string(picture.width) + "x" + std::to_string(picture.height), size);
        EXPECT_EQ(width, redWidth) << size;
        EXPECT_EQ(height, redHeight) << size;
    }
}

// A model in full view that draws nothing has its faces' backs to the camera, or nothing to draw.
// Its frames are written all the same, as the scene draws them.
TEST_F(ProgramTest, AModelThatDrawsNothingSaysWhy) {
    // A square wound clockwise as the camera sees it.
    const std::string model = folder_.Write("away.obj",
                                            "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
                                            "f 4 3 2 1\n");
    const auto copyInput = effect_.handlers[Command::SmartRender];
    // Reads the scene as the current render sees it, so a render for which the program turned
    // backfaces on can be told from one of the model's own scene.
    const auto drawsBackfaces = [](CommandContext& context) {
        const Scene& scene = *CheckedOutScene(context).Get();
        return std::ranges::any_of(scene.materials, &MaterialSettings::drawBackfaces);
    };
    const struct {
        bool facesAway;
        std::string line;
    } cases[] = {
        {true, model + ": all of its faces look away from the camera; a material with "
                       "\"draw_backfaces\": true shows them\n"},
        {false, model + " has no geometry that can be read and drawn\n"},
    };
    // A second effect would start a second renderer, in what the first left of the address space.
    const auto setUp = effect_.handlers[Command::GlobalSetup];
    int setups = 0;
    // Wraps the effect's own setup to count how often it runs. The original must still be called,
    // as the effect does its setup there.
    effect_.handlers[Command::GlobalSetup] = [&](CommandContext& context) {
        ++setups;
        setUp(context);
    };
    for (const auto& [facesAway, line] : cases) {
        effect_.handlers[Command::SmartRender] = [&](CommandContext& context) {
            // When the faces look away, something appears only once a material draws its
            // backfaces, so the program has to try a render with that setting to find the reason.
            // In the other case that render is empty too, which leaves the geometry to blame.
            if (facesAway && drawsBackfaces(context)) copyInput(context);
        };
        setups = 0;
        EXPECT_EQ(Run({"render", model, "-o", png_}), kFailed);
        EXPECT_EQ(errors_.str(), "voxtrel: " + line);
        // The picture is written at full size although the run failed.
        EXPECT_EQ(DecodePng(test::ReadBytes(png_)).width, 1280);
        // One setup means that the render made to find the reason used the effect already running.
        EXPECT_EQ(setups, 1);

        EXPECT_EQ(Run({"render", model, "-o", folder_.Path("seq.png"), "--frames", "0-2"}),
                  kFailed);
        // Three empty frames give the reason once, not once a frame.
        EXPECT_EQ(errors_.str(), "voxtrel: " + line);
        EXPECT_TRUE(FileExists(folder_.Path("seq_0002.png")));
    }
}

TEST_F(ProgramTest, ListsParametersByIdOrName) {
    ASSERT_EQ(Run({"params", "2919"}), kComplete);
    EXPECT_EQ(out_.str(),
              "Group 3 > Particle Replicator\n"
              "   2919  3. Grid X                       1 to 1000; default 3\n");
    // Each choice is listed with its place, which is the number that --set takes.
    ASSERT_EQ(Run({"params", "FOG"}), kComplete);
    EXPECT_THAT(out_.str(), HasSubstr("1 \"Linear\", 2 \"Exponential\", 3 \"Taper\"; default 1"));
}

TEST_F(ProgramTest, AboutPrintsWhatTheEffectAnswers) {
    effect_.handlers[Command::About] = [](CommandContext& context) {
        context.out.SetReturnMessage("Fade 1.0\nMade here");
    };
    ASSERT_EQ(Run({"about"}), kComplete);
    // The effect's line break is kept here, unlike in a failure, and one is added at the end.
    EXPECT_EQ(out_.str(), "Fade 1.0\nMade here\n");

    effect_.handlers[Command::About] = [](CommandContext& context) {
        context.result = hostapi::Error::Internal;
    };
    EXPECT_EQ(Run({"about"}), kFailed);
    EXPECT_THAT(errors_.str(), HasSubstr("failed"));
}

}  // namespace
}  // namespace voxtrel::standalone
