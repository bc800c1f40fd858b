/*
 * Checks how a project in JSON is read, opened in a host, rendered and written back. Text goes
 * through ParseProject, the result through Open, and a frame through RenderFrame; FormatProject
 * closes the circle, and formatting what it wrote has to give the same text again. Tests on the
 * ProjectTest fixture share its host_, while those of reading alone call the parser or build a
 * Scene straight from an effect's stored state. Bad input shows up in two ways: a HostError whose
 * message names the place, or, for files and fonts that a frame lacks, a line in the frame's
 * leftOut or standIns. The last tests build projects from model files and check what is chosen
 * from a file's extension and its text.
 */
#include <gmock/gmock.h>

#include "foundation/files/Paths.h"
#include "foundation/presets/ModelPreset.h"
#include "standalone/project/MeantKeys.h"
#include "standalone/project/ModelProject.h"
#include "standalone/project/ProjectFile.h"
#include "support/CraftedImages.h"
#include "support/CutFiles.h"
#include "support/TestFiles.h"
#include "support/host/TestEffect.h"

namespace voxtrel::standalone {
namespace {

using ProjectTest = test::HostedTest;

// Puts the text between the braces of the one effect of a solid layer, so a fault inside it is
// placed under layers[0].effects[0]. The argument is the bare members, such as "params": {...},
// with no braces of its own; several may be given with commas between them.
std::string WithEffect(const std::string& effect) {
    return R"({"layers": [{"type": "solid", "effects": [{)" + effect + "}]}]}";
}

// Builds the scene from the state that parsing left in the first effect of the first layer, with
// no host involved. The project must have that layer and that effect, as those from WithEffect and
// ProjectForModel do.
Scene SceneOf(const Project& project) {
    Scene scene;
    scene.Load(project.layers[0].effects[0].scene);
    return scene;
}

// Parsing and opening run in one step, because a fault may come from either and a row doesn't say
// from which.
TEST_F(ProjectTest, FaultsAreNamedWithTheirPlace) {
    // Each row is a project and a part of the message that it must cause. Places are exact: of
    // 100000 opening brackets the 65th is the first beyond 64 levels, hence column 65, and the
    // second "3d" starts at column 42 of its line. The second "size" is at column 30 because 29
    // spaces precede it inside the raw string, so indenting that row anew changes the expected
    // column.
    const std::pair<std::string, const char*> cases[] = {
        {"{\n\"layers\": [,]}", "line 2"},
        {std::string(100000, '['), "nested more than 64 deep (line 1, column 65)"},
        {"[1,\n 1e999]",
         "1e999 is too large a number: the largest is about 1.8e308 (line 2, column 2)"},
        // A key written twice is a fault wherever it is, whoever reads it.
        {R"({"composition": {"size": [64, 36],
                             "size": [128, 72]}, "layers": []})",
         "composition.size is given twice (line 2, column 30)"},
        {R"({"layers": [{"type": "null", "3d": true, "3d": false}]})",
         "layers[0].3d is given twice (line 1, column 42)"},
        {WithEffect(R"("scene": {"models": [{"primitive": "box", "size": 1, "size": 2}]})"),
         "layers[0].effects[0].scene.models[0].size is given twice"},
        {WithEffect(R"("params": {"117": 1, "117 Particle Count": 2})"),
         "params.117 Particle Count: gives parameter 117 a second time"},
        {"{}", "\"layers\" is missing"},
        {R"({"layers": [], "composition": {"size": [0, 5]}})", "composition.size[0]: must be from"},
        {R"({"layers": [{"type": "camera", "zom": 5}]})", "layers[0].zom: not known"},
        // A misspelt key is named with the one that it likely stands for, also where its object
        // would otherwise fail for lacking that one.
        {WithEffect(R"("scene": {"models": [{"fle": "a.obj"}]})"),
         "layers[0].effects[0].scene.models[0].fle: not known here: did you mean \"file\"?"},
        {WithEffect(R"("scene": {"models": [{"File": "a.obj", "position": 1}]})"),
         "models[0].File: not known here: did you mean \"file\"?"},
        {R"({"layers": [{"type": "text", "txet": "Hello"}]})",
         "layers[0].txet: not known here: did you mean \"text\"?"},
        {R"({"layers": [{"type": "camera", "positon": [0, 0, 0]}]})",
         "layers[0].positon: not known here: did you mean \"position\"?"},
        {R"({"layers": [{"type": "camera", "position": 5}]})",
         "layers[0].position: expected a list of 3 numbers"},
        {WithEffect(R"("params": {"Count": 1})"), "starts with its id"},
        {WithEffect(R"("params": {"99999 Grid": 1})"),
         "layers[0].effects[0].params.99999 Grid: there is no parameter 99999"},
        {R"({"layers": [{"type": "null"}, {"type": "solid", "effects": [{}, {"params": {"0": 1}}]}]})",
         "layers[1].effects[1].params.0: there is no parameter 0"},
        {WithEffect(R"("params": {"119": 0})"), "(1. Grid X) takes a number from 1 to 1000"},
        {WithEffect(R"("params": {"104": "Cube"})"), "\"3D Grid\""},
        {WithEffect(R"("params": {"202": 1})"), "takes x and y"},
        {WithEffect(R"("params": {"100": 1})"), "takes no value"},
        {WithEffect(R"("params": {"1802": "Title"})"), "name or the id"},
        {WithEffect(R"("params": {"117": {"keys": []}})"), "at least one keyframe"},
        // A key at fault is named as it is written, after keys that read well.
        {WithEffect(R"("params": {"117": {"keys": [[0, 1], [5]]}})"),
         "params.117.keys[1]: expected a frame and a value"},
        {WithEffect(R"("params": {"117": {"keys": [[0, 1], 7, [2, 3]]}})"),
         "params.117.keys[1]: expected a list"},
        {WithEffect(R"("params": {"117": {"keys": [[0, 1, "hold"], [2, 3, "bounce"]]}})"),
         "params.117.keys[1][2]: \"bounce\" is not one of: linear, ease, hold"},
        {WithEffect(R"("params": {"117": {"keys": [[0, 1], ["a", 3], [5]]}})"),
         "params.117.keys[1][0]: expected a number"},
        {WithEffect(R"("params": {"117": {"keys": [[0, 1], [2e9, 3]]}})"),
         "params.117.keys[1][0]: must be from"},
        {WithEffect(R"("params": {"202": {"keys": [[0, [1, 2]], [1, [1, "x"]]]}})"),
         "params.202.keys[1][1][1]: expected a number"},
        {WithEffect(R"("params": {"202": {"keys": [[0, [1, 2]], [1, [1, 2, 3, 4, 5]]]}})"),
         "params.202.keys[1][1]: expected a number, a list of numbers, true, false or a text"},
        {WithEffect(R"("params": {"117": {"keys": [[0, 1]], "kind": 1}})"),
         "params.117.kind: not known here"},
        {WithEffect(R"("params": {"117": {"keys": 5}})"), "params.117.keys: expected a list"},
        {R"({"layers": [{"type": "camera", "zoom": {"keys": [[0, 1], [1, 2, 3, 4]]}}]})",
         "layers[0].zoom.keys[1]: expected a frame and a value"},
        {WithEffect(R"("state": "@@@@")"), "expected Base64"},
        {WithEffect(R"("scene": {"models": [{"file": "none.png"}]})"), "expected an .obj, .c4d"},
        {WithEffect(R"("scene": {"models": [{"primitive": "box", "material": "Tin"}]})"), "Tin"},
    };
    for (const auto& row : cases) {
        // ThrowsMessage also checks the type: an exception other than HostError fails the row, as
        // does none at all.
        EXPECT_THAT([&] { host_.Open(ParseProject(row.first)); },
                    ::testing::ThrowsMessage<HostError>(::testing::HasSubstr(row.second)));
    }
}

// One slip still finds the key: a letter dropped ("fle"), doubled ("fiile") or added ("present"),
// two neighbours swapped ("bevles"), another case ("File") or a missing underscore ("pathlayer").
// "fl" lacks two letters of "file" and finds nothing.
TEST(MeantKeysTest, AKeyIsTakenForOneThatItIsNear) {
    constexpr std::string_view kKeys[] = {"file", "preset", "path_layer", "bevels", "id"};
    // An empty second member means that no key is near enough. The row with a zero byte gives its
    // length of 5, since a view made from the bare literal would end before that byte. The last
    // row is an empty view that still points at real characters, unlike a default one.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"fle", "file"},
        {"File", "file"},
        {"flie", "file"},
        {"fiile", "file"},
        {"bevles", "bevels"},
        {"pathlayer", "path_layer"},
        {"ids", "id"},
        {"fl", ""},
        {"files", "file"},
        {"pre", ""},
        {"present", "preset"},
        {"x", ""},
        {std::string_view("file\0", 5), "file"},
        {std::string_view(kKeys[0]).substr(0, 0), ""},
    };
    for (const auto& [written, meant] : cases) {
        // No match becomes an empty text here, which can't be confused with a match because no
        // entry of kKeys is empty.
        EXPECT_EQ(FindMeantKey(written, kKeys).value_or(""), meant) << written;
    }
    // A key far longer than the known ones must be answered too, and with no suggestion, however
    // much of it there is to compare.
    EXPECT_FALSE(FindMeantKey(std::string(100000, 'f'), kKeys));
}

// Goes through the kinds of field, giving each a value of another kind, and checks that the
// message names both the place and what was expected. The second half opens values of the right
// kind and writes them back.
TEST_F(ProjectTest, EachFieldTakesItsOwnKindAndSaysWhichItExpected) {
    const auto camera = [](const std::string& keys) {
        return R"({"layers": [{"type": "camera", )" + keys + "}]}";
    };
    // The light is a spot unless a row writes its own layer, so keys passed here stand beside a
    // valid type and only they can be at fault.
    const auto light = [](const std::string& keys) {
        return R"({"layers": [{"type": "light", "light": "spot", )" + keys + "}]}";
    };
    // The two arguments are spliced in differently. The model part follows "primitive": "box" and
    // so begins with a comma, while the material part is all that M holds and has none. The box
    // doesn't use M, so these rows also show that a material is checked without a model that
    // refers to it.
    const auto scene = [](const std::string& model, const std::string& material) {
        return WithEffect(R"("scene": {"materials": {"M": {)" + material +
                          R"(}}, "models": [{"primitive": "box")" + model + "}]}");
    };
    // Two ways of naming a keyframe appear here. Faults in a layer's own tracks give the index as
    // written, as in zoom.keys[1][1], while a parameter's kind is faulted by frame: of [[5, 2],
    // [0, true]] the first key is told as "key at frame 5". Switches accept exactly 0 and 1 as
    // numbers, so 1e-9 is refused instead of counting as true.
    const std::pair<std::string, const char*> cases[] = {
        {camera(R"("zoom": false)"), "layers[0].zoom: expected a number"},
        {camera(R"("aperture": true)"), "layers[0].aperture: expected a number"},
        // A switch takes 1 and 0 besides true and false, and no other number.
        {camera(R"("depth_of_field": 2)"), "layers[0].depth_of_field: expected true or false"},
        {camera(R"("orthographic": 0.5)"), "layers[0].orthographic: expected true or false"},
        {camera(R"("zoom": {"keys": [[0, 100], [5, true]]})"),
         "layers[0].zoom.keys[1][1]: expected a number"},
        {camera(R"("position": [0, true, 0])"), "layers[0].position[1]: expected a number"},
        {light(R"("intensity": true)"), "layers[0].intensity: expected a number"},
        {light(R"("casts_shadows": 5)"), "layers[0].casts_shadows: expected true or false"},
        {light(R"("casts_shadows": {"keys": [[0, true], [5, -1]]})"),
         "layers[0].casts_shadows.keys[1][1]: expected true or false"},
        {light(R"("color": true)"), "layers[0].color: expected \"#rrggbb\" or three numbers"},
        {R"({"layers": [{"type": "solid", "color": [300, 0, 0]}]})",
         "layers[0].color: expected \"#rrggbb\" or three numbers from 0 to 255"},
        {R"({"layers": [{"type": "text", "text": 5}]})", "layers[0].text: expected a text"},
        {R"({"layers": [{"type": "solid", "visible": 10}]})",
         "layers[0].visible: expected true or false"},
        {R"({"layers": [{"type": "light", "light": 2}]})",
         "layers[0].light: expected one of: parallel, spot, point, ambient"},
        {R"({"layers": [{"type": "mask", "masks": [{"points": [[0, 0]], "closed": 1e-9}]}]})",
         "masks[0].closed: expected true or false"},
        {R"({"layers": [], "composition": {"frames": true}})",
         "composition.frames: expected a whole number"},
        // The effect's parameters, by the kinds that it declares, under their keys as written.
        {WithEffect(R"("params": {"5102 Shadows": 2})"),
         "layers[0].effects[0].params.5102 Shadows: parameter 5102 (Enable) takes true or false, "
         "or 1 or 0"},
        {WithEffect(R"("params": {"117": true})"),
         "params.117: parameter 117 (1. Particle Count) takes a number from 0 to 1000000"},
        {WithEffect(R"("params": {"205 Turn": [1, 2]})"),
         "params.205 Turn: parameter 205 (1. Y Rotation) takes a number of degrees"},
        {WithEffect(R"("params": {"104": true})"),
         "params.104: parameter 104 (1. Replicator "
         "Shape) takes 1 to 8, or one of: \"Point\""},
        {WithEffect(R"("params": {"1802": true})"),
         "params.1802: parameter 1802 (Path Layer 1) takes the name or the id of a solid"},
        {WithEffect(R"("params": {"202": true})"),
         "params.202: parameter 202 (1. Position XY) takes x and y, in the layer's pixels"},
        {WithEffect(R"("params": {"152 Tint": [0, 0, 256]})"),
         "params.152 Tint: parameter 152 (1. Color Tint) takes \"#rrggbb\" or three numbers from "
         "0 to 255"},
        {WithEffect(R"("params": {"152 Tint": 5})"), "(1. Color Tint) takes \"#rrggbb\" or three"},
        {WithEffect(R"("params": {"5102": {"keys": [[5, 2], [0, true]]}})"),
         "params.5102, key at frame 5: parameter 5102 (Enable) takes true or false, or 1 or 0"},
        // Those of a scene.
        {scene(R"(, "position": true)", ""),
         "models[0].position: expected a number, or a list of 3 numbers"},
        {scene(R"(, "enabled": 2)", ""), "models[0].enabled: expected true or false"},
        {scene(R"(, "subdivision": true)", ""), "models[0].subdivision: expected a whole number"},
        {scene(R"(, "mapping": 2)", ""), "models[0].mapping: expected one of: uv, sphere"},
        {scene(R"(, "flip": true)", ""), "models[0].flip: expected a text of some of the letters"},
        {scene("", R"("glossiness": true)"), "materials.M.glossiness: expected a number"},
        {scene("", R"("color": false)"), "materials.M.color: expected \"#rrggbb\""},
        {scene("", R"("cast_shadow": "0")"), "materials.M.cast_shadow: expected true or false"},
        // A colour says what a colour takes, whatever it was given.
        {scene("", R"("color": null)"), "materials.M.color: expected \"#rrggbb\" or three numbers"},
        {scene("", R"("color": {})"), "materials.M.color: expected \"#rrggbb\" or three numbers"},
        {scene("", R"("color": [1, 2, 3, 4, 5])"), "materials.M.color: expected \"#rrggbb\""},
        {scene("", R"("color": "red")"), "materials.M.color: expected \"#rrggbb\""},
        {light(R"("color": null)"), "layers[0].color: expected \"#rrggbb\" or three numbers"},
        {light(R"("color": {"keys": [[0, null]]})"),
         "layers[0].color.keys[0][1]: expected \"#rrggbb\" or three numbers"},
        {scene(R"(, "groups": [true])", ""), "models[0].groups[0]: expected a whole number"},
    };
    for (const auto& [text, fault] : cases) {
        // The text of the project is printed on failure, since many rows expect much the same
        // message.
        EXPECT_THAT([&] { host_.Open(ParseProject(text)); },
                    ::testing::ThrowsMessage<HostError>(::testing::HasSubstr(fault)))
            << text;
    }
    // What each takes passes, and reads back as it was written.
    const std::string right = R"({"layers": [
        {"type": "camera", "zoom": 800, "depth_of_field": true, "aperture": 30},
        {"type": "light", "light": "point", "intensity": 80, "color": "#ff8000",
         "casts_shadows": {"keys": [[0, true], [5, false]]}},
        {"type": "solid", "color": [255, 0, 0], "effects": [{"params": {"5102": true, "104": 2}}]}]})";
    host_.Open(ParseProject(right));
    // The comparison is between two formatted texts and not with the literal above, whose spacing
    // and key order the writer need not keep.
    const Project reread = ParseProject(FormatProject(host_.GetProject()));
    EXPECT_EQ(FormatProject(reread), FormatProject(host_.GetProject()));
    const Track& shadows = reread.layers[1].properties.at(hostapi::LayerStream::CastsShadows);
    // The keys are true at frame 0 and false at 5. Interpolated linearly, frame 4 would give 0.2;
    // held, it is still 1.
    EXPECT_EQ(shadows.At(4)[0], 1.0) << "a switch holds to its next key";
}

// The same project is read twice, once with numbers and once with words, and the two must agree in
// tracks, in the built scene and in what is written.
TEST_F(ProjectTest, SwitchesTakeOneAndZeroAsCheckboxesDo) {
    // Every switch of a project, "%1" and "%0" written as 1 and 0 or as true and false.
    const std::string project = R"({"layers": [
        {"type": "camera", "depth_of_field": %1, "orthographic": %0},
        {"type": "light", "light": "spot", "casts_shadows": {"keys": [[0, %1], [5, %0]]}},
        {"type": "null", "3d": %1, "visible": %0, "motion_blur": %1},
        {"type": "text", "text": "A", "bold": %1, "italic": %0},
        {"type": "mask", "masks": [{"points": [[0, 0]], "closed": %0}], "effects": [{"active": %1,
            "expressions": {"117": {"text": "x", "enabled": %0}},
            "scene": {"materials": {"M": {"cast_shadow": %0, "energy_conservation": %1,
                                          "textures": {"diffuse": {"file": "a.png", "invert": %1}},
                                          "wireframe": {"width": 2}}},
                      "models": [{"primitive": "box", "enabled": %0, "emitter": %1,
                                  "material": "M"}]}}]}]})";
    // Fills in both marks and returns a new text, leaving the template as it is for the next call.
    const auto written = [&](const char* on, const char* off) {
        std::string text = project;
        for (const auto& [mark, value] : {std::pair{"%1", on}, std::pair{"%0", off}}) {
            // Searches again from the start after each replacement. That ends because no value put
            // in contains a mark; 2 is the length of a mark.
            for (size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, 2, value);
        }
        return text;
    };
    Project numbers = ParseProject(written("1", "0"));
    Project switches = ParseProject(written("true", "false"));
    // The host gets a project parsed for itself, so that the two above stay at the test's
    // disposal: they are compared and then partly emptied below.
    host_.Open(ParseProject(written("1", "0")));

    // A saved project writes the numbers back as they were written.
    const std::string saved = FormatProject(host_.GetProject());
    EXPECT_THAT(saved, ::testing::HasSubstr(R"("depth_of_field": 1)"));
    // The key was written without an interpolation. Saving spells out "hold", which a switch's
    // track takes by itself, and still keeps the 0 as a number.
    EXPECT_THAT(saved, ::testing::HasSubstr(R"([5, 0, "hold"])"));
    EXPECT_EQ(FormatProject(ParseProject(saved)), saved);

    // They mean what true and false mean.
    using hostapi::LayerStream;
    for (const auto& [layer, stream] :
         {std::pair{0, LayerStream::DepthOfField}, std::pair{1, LayerStream::CastsShadows}}) {
        // The light's keys are at 0 and 5, so these frames are on the first key, between the two
        // and on the last. Frame 4 would differ from frame 0 if a switch were blended.
        for (const double frame : {0.0, 4.0, 5.0}) {
            EXPECT_EQ(numbers.layers[layer].properties.at(stream).At(frame),
                      switches.layers[layer].properties.at(stream).At(frame))
                << layer << " at " << frame;
        }
    }
    // Compares the built state of the scene, not its description: the descriptions do differ, one
    // having 1 where the other has true.
    EXPECT_EQ(numbers.layers[4].effects[0].scene, switches.layers[4].effects[0].scene);
    // What is left is written alike, once the tracks and the description as written are not.
    for (Project* each : {&numbers, &switches}) {
        // The loop goes over pointers so that clearing changes the two projects themselves and not
        // copies. Both must be stripped alike before their texts can be compared.
        for (Layer& layer : each->layers) layer.properties.clear();
        each->layers[4].effects[0].sceneDescription.clear();
    }
    EXPECT_EQ(FormatProject(numbers), FormatProject(switches));
}

// Messages quote what the project wrote, and that can be of any length. A fault in a very long
// text must still give one short line.
TEST(ProjectReading, ALineQuotesALongTextInPart) {
    const std::string longText(100'000, 'a');
    // Each row brings the long text into a message by another way: an unknown type, an unknown
    // key, a key given twice, an interpolation, a number of 100001 digits, a material's name and a
    // parameter's key.
    const std::string cases[] = {
        R"({"layers": [{"type": ")" + longText + R"("}]})",
        R"({"layers": [{"type": "camera", ")" + longText + R"(": 1}]})",
        R"({"layers": [{"type": "camera", ")" + longText + R"(": 1, ")" + longText + R"(": 2}]})",
        R"({"layers": [{"type": "camera", "zoom": {"keys": [[0, 1, ")" + longText + R"("]]}}]})",
        R"({"layers": [{"type": "camera", "zoom": 1)" + std::string(100'000, '1') + "}]}",
        WithEffect(R"("scene": {"models": [{"primitive": "box", "material": ")" + longText +
                   R"("}]})"),
        WithEffect(R"("params": {")" + longText + R"(": 1})"),
    };
    for (const std::string& text : cases) {
        // Caught by hand instead of with ThrowsMessage, because several things are checked on one
        // message and a failure should print no more than the start of it.
        try {
            ParseProject(text);
            ADD_FAILURE() << "read " << text.substr(0, 60);
        } catch (const HostError& error) {
            // The view points into the exception's own text and is valid only within this handler.
            const std::string_view line = error.what();
            EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
            // Cut where it is too long, and said to be cut.
            EXPECT_THAT(line, ::testing::ContainsRegex("(aaaa|1111)…"));
        }
    }
    // Between characters.
    std::string manyWide;
    // Each of these characters takes two bytes in UTF-8. With the single "a" before them, 38 bytes
    // make 19 whole characters and 39 bytes in all; a cut at 40 bytes would split the twentieth.
    // The expected text therefore shows that the cut moves back to a whole character.
    for (int i = 0; i < 100; ++i) manyWide += "é";
    EXPECT_THAT([&] { ParseProject(R"({"layers": [{"type": "a)" + manyWide + R"("}]})"); },
                ::testing::ThrowsMessage<HostError>(
                    ::testing::HasSubstr("\"a" + manyWide.substr(0, 38) + "…\" is not one of")));
}

// Neither the missing picture nor the unknown font makes opening or rendering throw. The layer
// without its picture is told in leftOut and the replaced font in standIns, each on one line.
TEST_F(ProjectTest, AFrameQuotesALongNameInPart) {
    const std::string longText(100'000, 'a');
    host_.Open(ParseProject(R"({"layers": [
        {"type": "image", "name": ")" +
                            longText + R"(", "file": "gone.png"},
        {"type": "text", "text": "A", "font": ")" +
                            longText + R"("}]})"));
    const Frame frame = host_.RenderFrame();
    // Ends the test before the lines are looked at if there are more or fewer than two. That there
    // is one of each kind is checked by at(0) below, which throws on an empty list.
    ASSERT_EQ(frame.leftOut.size() + frame.standIns.size(), 2u);
    for (const auto& line : {frame.leftOut.at(0), frame.standIns.at(0)}) {
        EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
        // The closing quote comes after the ellipsis, so the name is cut inside its quotes and the
        // rest of the line is kept.
        EXPECT_THAT(line, ::testing::HasSubstr("aaaa…\""));
    }
}

/// What is left falls by 16 MB at each weigh, from 240 MB.
int weighs = 0;
// The first call gives 240 MB and the second 224. At the twelfth just 64 MB are left, which is the
// whole reserve, so nothing more may be made. The count is kept outside the function so that a
// test can set it back to zero before it starts.
uint64_t MemoryLeftFalling() {
    return (uint64_t(256) - 16 * ++weighs) << 20;
}

/// 16 MB beside the reserve of 64 MB that reading keeps.
uint64_t SixteenMegabytesLeft() {
    return uint64_t(80) << 20;
}

// A short item in the text can become a much larger one in memory. These tests give the parser a
// function that says how much memory is left, so that refusal doesn't depend on the machine.
TEST(ProjectReading, ItemsThatCountsInTheFileWouldMakeAreWeighedBeforeTheyAreMade) {
    // Joins the items with commas between them and none at the end, where JSON allows none.
    const auto many = [](const char* item, int count) {
        std::string items;
        for (int i = 0; i < count; ++i) items += i ? std::string(",") + item : item;
        return items;
    };
    // Where sizes are given they can be followed: 24 MB of Base64 are 25165824 characters, and
    // three bytes for each four make 18874368 bytes, or 18 MB, over the 16 MB left. Points come to
    // 18 MB at about 47 bytes each, although "[0,0]" is 5 characters. The rows that end in "take"
    // leave the size open, so they don't depend on how large those types are.
    const std::pair<std::string, const char*> cases[] = {
        // An unknown key beside a mask is told first, as it would be without the mask.
        {R"({"layers": [{"type": "mask", "masks": [{"points": [)" + many("[0,0]", 400'000) +
             R"(], "colsed": true}]}]})",
         "layers[0].masks[0].colsed: not known here"},
        {R"({"layers": [{"type": "mask", "masks": [{"points": [)" + many("[0,0]", 400'000) +
             "]}]}]}",
         "layers[0].masks[0].points: 400000 points take 18 MB, more than the 16 MB that is left"},
        {R"({"layers": [{"type": "mask", "masks": [)" + many(R"({"points": []})", 800'000) + "]}]}",
         "layers[0].masks: 800000 masks take"},
        {R"({"layers": [{"type": "camera", "zoom": {"keys": [)" + many("[0,1]", 400'000) + "]}}]}",
         "layers[0].zoom.keys: 400000 keyframes take"},
        {R"({"layers": [{"type": "solid", "effects": [)" + many("{}", 200'000) + "]}]}",
         "layers[0].effects: 200000 effects take"},
        {R"({"layers": [)" + many(R"({"type": "null"})", 100'000) + "]}",
         "layers: 100000 layers take"},
        {R"({"layers": [{"type": "text", "text": ")" + std::string(20 << 20, 'a') + R"("}]})",
         "layers[0].text: 20971520 bytes of text take 20 MB"},
        {R"({"layers": [{"type": "solid", "effects": [{"state": ")" + std::string(24 << 20, 'A') +
             R"("}]}]})",
         "layers[0].effects[0].state: 18874368 bytes of Base64 take 18 MB"},
    };
    for (const auto& [text, fault] : cases) {
        // Only parsing runs here, so the refusal has to come before a host sees the project.
        EXPECT_THAT([&] { ParseProject(text, {}, SixteenMegabytesLeft); },
                    ::testing::ThrowsMessage<HostError>(::testing::HasSubstr(fault)))
            << text.substr(0, 60);
    }

    // What one number makes, as many meshes for each of many models, is weighed as it is made.
    const std::string meshes =
        WithEffect(R"("scene": {"models": [)" +
                   many(R"({"primitive": "box", "meshes": 10000})", 1'000) + "]}");
    // The counter outlives the test, so a repeated run in the same process would otherwise begin
    // with the memory already used up.
    weighs = 0;
    // No single model asks for too much; it is the sum over 1000 models that does, which is why
    // what is left has to fall between weighs. The expected text starts at the bracket because the
    // index of the model that is refused depends on the size of a mesh.
    EXPECT_THAT([&] { ParseProject(meshes, {}, MemoryLeftFalling); },
                ::testing::ThrowsMessage<HostError>(::testing::HasSubstr("]: 10000 meshes take")));
}

TEST(ProjectReading, AFileThatCannotBeReadIsToldWhy) {
    const test::TempFolder folder;
    // Only the end of the message is compared, as the temporary folder's path differs between
    // runs. The reason is the system's own text for the error.
    EXPECT_THAT([&] { LoadProject(folder.Path("missing.json")); },
                ::testing::ThrowsMessage<HostError>(
                    ::testing::EndsWith("missing.json: No such file or directory")));
    // An empty name stands for the folder itself. On POSIX systems a directory can be opened for
    // reading and fail only when it is read, so this covers a later failure than the missing file
    // does.
    EXPECT_THAT([&] { LoadProject(folder.Path("")); },
                ::testing::ThrowsMessage<HostError>(::testing::EndsWith(": Is a directory")));
    EXPECT_THAT(
        [&] {
            // A missing model is reported while the project is being set up, not left for the
            // first frame.
            ProjectForModel(folder.Path("gone.obj"), {64, 64});
        },
        ::testing::ThrowsMessage<HostError>(
            ::testing::EndsWith("gone.obj: No such file or directory")));
}

TEST_F(ProjectTest, AnImageLayerIsWeighedAsItIsKeptAndRendered) {
    // 64 MB of 8-bit pixels are within either budget, but not the 256 MB of floats that are kept
    // with the 256 MB that each render copies them into.
    const test::TempFolder folder;
    const std::string path = folder.Write("large.png", test::MakeBlackPng(4096, 4096));
    const std::string project =
        R"({"layers": [{"type": "image", "name": "Large", "file": ")" + path + R"("}]})";
    // The frame is drawn without it.
    for (const char* megabytes : {"128", "384"}) {
        // Set before the project is opened, so that both opening and rendering run under this
        // budget.
        setenv("VOXTREL_IMAGE_MEMORY_MB", megabytes, /*overwrite=*/1);
        host_.Open(ParseProject(project));
        EXPECT_THAT(host_.RenderFrame().leftOut,
                    ::testing::ElementsAre(::testing::HasSubstr(
                        "Image layer \"Large\" (" + path +
                        ") is left out: its 4096 x 4096 picture needs 512 MB, more than the")))
            << megabytes;
    }
    // The environment belongs to the whole process, so a budget left behind would also apply to
    // the tests that run later.
    unsetenv("VOXTREL_IMAGE_MEMORY_MB");
    host_.Open(ParseProject(project));
}

TEST_F(ProjectTest, KeyframesInterpolateByKind) {
    // The keys of 117 are written out of order and must be sorted by frame: 0, 10, 20, 24. A key's
    // interpolation governs the stretch from it to the next one. "ring" in lower case is accepted
    // for the entry whose value is 5.
    host_.Open(ParseProject(WithEffect(R"("params": {
        "117": {"keys": [[10, 100, "hold"], [0, 0], [20, 200, "ease"], [24, 232]]},
        "104": {"keys": [[0, "Point"], [10, "ring"]]}})")));
    // Columns are frame, count and shape. Before the first key and after the last, their values
    // hold. Frame 7.5 is linear: 75. Frame 19 is still held at 100. Frame 21 is a quarter of the
    // way from 200 to 232, which the ease curve 3t² - 2t³ turns into 0.15625, so 32 times that
    // adds 5; linear would give 208. The shape is a choice and stays 1 until its next key at 10.
    const double cases[][3] = {{-5, 0, 1}, {7.5, 75, 1}, {19, 100, 5}, {21, 205, 5}, {99, 232, 5}};
    for (const auto& [frame, count, shape] : cases) {
        host_.SetView(frame);
        EXPECT_EQ(Get(117)[0], count) << frame;
        EXPECT_EQ(Get(104)[0], shape) << frame;
    }
}

// Reads a track by itself, with no field to say what kind of value it takes, so each key shows
// what the written form alone gives.
TEST(TrackTest, KeysOfEveryFormReadAsWritten) {
    const std::string keys = R"([30, "#ff8000", "EASE"], [0, 10], [10, [1, 2.5, -3, 4]],
        [20, true, "hold"], [25, "Ring", "linear"], [40, false], [-1e9, ""], [5, 1, "ease"])";
    struct Expected {
        double frame;
        // Compared as a whole, so the places beyond count must be zero as well.
        Numbers numbers;
        int count;
        // Tells true from 1, which have the same number and count: compare the keys at frames 20
        // and 5.
        bool isSwitch;
        // A colour keeps its text beside the three numbers read from it: "#ff8000" is 255, 128, 0.
        // Other texts leave count at 0.
        std::string_view text;
        Interpolation toNext;
    };
    using enum Interpolation;
    // In order of frame, not as written. A key without an interpolation is Linear, even the switch
    // at 40: holding comes from the field that a track belongs to, which is unknown here. "EASE"
    // shows that case doesn't matter.
    const Expected expected[] = {
        {-1e9, {}, 0, false, "", Linear},
        {0, {10}, 1, false, "", Linear},
        {5, {1}, 1, false, "", Ease},
        {10, {1, 2.5, -3, 4}, 4, false, "", Linear},
        {20, {1}, 1, true, "", Hold},
        {25, {}, 0, false, "Ring", Linear},
        {30, {255, 128, 0}, 3, false, "#ff8000", Ease},
        {40, {0}, 1, true, "", Linear},
    };
    const Track track = ParseTrack(R"({"keys": [)" + keys + "]}");
    ASSERT_TRUE(track.animated);
    // Must stop the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(track.keys.size(), std::size(expected));
    for (size_t i = 0; i < track.keys.size(); ++i) {
        const Keyframe& key = track.keys[i];
        const Expected& want = expected[i];
        EXPECT_EQ(key.frame, want.frame) << i;
        EXPECT_EQ(key.value.numbers, want.numbers) << i;
        EXPECT_EQ(key.value.count, want.count) << i;
        EXPECT_EQ(key.value.isSwitch, want.isSwitch) << i;
        EXPECT_EQ(key.value.text.View(), want.text) << i;
        EXPECT_EQ(key.toNext, want.toNext) << i;
    }
    // The same keys before one at fault are read again as they were written.
    EXPECT_THAT([&] { ParseTrack(R"({"keys": [)" + keys + ", [1]]}"); },
                ::testing::ThrowsMessage<HostError>(
                    ::testing::StrEq("keys[8]: expected a frame and a value")));
}

TEST_F(ProjectTest, ASavedProjectReadsAsItWasWritten) {
    host_.Open(ParseProject(R"({"composition": {"frame_rate": 29.97, "pixel_aspect": 1.5},
        "layers": [
        {"type": "light", "light": "spot", "casts_shadows": true, "in": 2, "out": 8},
        {"type": "text", "name": "Title", "text": "Hi", "italic": true, "visible": false},
        {"type": "mask", "masks": [{"points": [[1, 2], [3, 4, 5, 6, 7, 8]], "closed": false}],
         "effects": [{"scene": {"models": [{"primitive": "gear"}]}, "params": {
            "104 Shape": "Ring", "1802": "Title", "152": "#ff8000",
            "202": {"keys": [[0, [1, 2.5], "ease"], [9, [3, 4]]]}}}]}]})"));
    // The project is formatted from what the host holds after opening, not straight from the
    // parser, so the values must survive both steps.
    const std::string saved = FormatProject(host_.GetProject());
    // These are looked for one by one because the comparison at the end wouldn't notice a value
    // that the writer drops: a text without it would still read and write the same.
    for (const char* text : {"29.97", "1.5", "\"spot\"", "\"casts_shadows\": true", "\"out\": 8",
                             "\"italic\"", "[3, 4, 5, 6, 7, 8]", "\"closed\": false", "\"gear\"",
                             "\"104 Shape\": \"Ring\"", "#ff8000", "[1, 2.5]", "\"ease\""}) {
        EXPECT_THAT(saved, ::testing::HasSubstr(text));
    }
    EXPECT_EQ(FormatProject(ParseProject(saved)), saved);
}

// Layers and groups are counted from 1 in a description and from 0 in the scene built from it,
// which several checks here depend on.
TEST(SceneDescriptionTest, BuildsTheTreeAndItsMaterials) {
    const Scene scene = SceneOf(ParseProject(WithEffect(R"("scene": {
        "materials": {"Gold": {"color": "#ffc040", "reflectivity": 0.8,
                               "textures": {"normal": {"layer": 2, "uv_repeat": [3, 4]}}},
                      "Paint": {"shader": "standard", "reflection": {"intensity": 0.25}}},
        "models": [{"groups": [2, 5], "scale": 2, "children": [
                       {"primitive": "torus", "sides": 9, "material": "Paint", "flip": "z"}]},
                   {"path_layer": 3, "bevels": [{}, {"extrude": 4}], "material": "Gold"}]})")));
    ASSERT_EQ(scene.models.size(), 2u);
    const SceneModel& folder = *scene.models[0];
    // Groups 2 and 5 of the description are the second and the fifth place, indices 1 and 4. This
    // model has no source of its own and only holds its child.
    EXPECT_EQ(folder.renderGroups, (std::array{false, true, false, false, true}));
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(folder.scale, Float3(2));

    const SceneModel& torus = *folder.children.at(0);
    EXPECT_EQ(torus.parametric.torus.sides, 9);
    EXPECT_TRUE(torus.flip[2]);
    // The torus has its material in slot 0, whereas the model extruded from a path has its in slot
    // 1, as read below.
    EXPECT_EQ(torus.materialSlots.at(0).material->reflection.intensity, 0.25f);

    const SceneModel& text = *scene.models[1];
    // Layer 3 as written is index 2.
    EXPECT_EQ(text.extrusion.customPath, 2);
    // The first bevel is an empty object and still counts, so the extrusion of 4 belongs to the
    // second and last.
    EXPECT_EQ(text.extrusion.UsedBevels().back().extrude, 4);
    const SceneMaterial& gold = *text.materialSlots.at(1).material;
    // The hex digits ff, c0 and 40 are 255, 192 and 64; the alpha is filled in as opaque.
    EXPECT_EQ(gold.physical.diffuseColor, (Color8{255, 192, 64, 255}));
    // Naming a texture for the channel is enough to enable it; the description has no switch for
    // that.
    EXPECT_TRUE(gold.Channel(ChannelId::NormalBump).enabled);
    EXPECT_EQ(gold.Channel(ChannelId::NormalBump).hostLayer, 1);
}

// A damaged preset must cost no more than what it would have brought: the project still parses,
// the scene is built with defaults in its place, and the frame renders with one line that says
// what happened.
TEST_F(ProjectTest, APresetThatCannotBeReadIsLeftOutOfTheFrameWithItsLine) {
    const test::TempFolder folder;
    Scene source;
    // Attached with no parent, the model goes to the top of the scene, where models[0] finds it.
    source.AttachModel(nullptr, std::make_shared<SceneModel>(SourceType::Parametric));
    source.models[0]->name = "Crate";
    ASSERT_TRUE(SaveModelPreset(folder.Path("crate.vx3"), *source.models[0], source, {},
                                ThumbnailPlace::First));
    // Real presets are saved first and read back as bytes, so that the cut files below differ from
    // valid ones only in their missing end.
    const std::vector<uint8_t> model = test::ReadBytes(folder.Path("crate.vx3"));
    SceneMaterial gold;
    gold.physical.diffuseColor = {255, 200, 0, 255};
    ASSERT_TRUE(gold.SavePreset(folder.Path("gold.vxmf"), {}));
    const std::vector<uint8_t> material = test::ReadBytes(folder.Path("gold.vxmf"));
    std::vector<uint8_t> noise(4096);
    // A fixed pattern, the same on each run: byte 1 is 7919 >> 3 = 989, of which the cast keeps
    // the low eight bits, 221.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 >> 3);

    const struct {
        const char* file;
        std::vector<uint8_t> bytes;
        std::string line;  ///< After the file's path.
        bool read;         ///< What precedes a cut is drawn.
    } cases[] = {
        {"empty.vx3", {}, " left out: it is empty.", false},
        {"noise.vx3", noise, " left out: it is not a model preset.", false},
        {"cut.vx3",
         {model.begin(), model.end() - 2},
         " is cut short: what follows the cut is left out.",
         true},
        {"empty.vxmf", {}, " left out: it is empty.", false},
        {"noise.vxmf", noise, " left out: it is not a material preset.", false},
        {"start.vxmf",
         {'V', 'X', '3', '?', 0, 0, 0, 0},
         " left out: it is not a material preset.",
         false},
        {"cut.vxmf",
         {material.begin(), material.end() - 9},
         " is cut short: what follows the cut is left out.",
         true},
    };
    for (const auto& [file, bytes, line, read] : cases) {
        const std::string path = folder.Write(file, std::span(bytes));
        // The extension decides which kind of preset a row is, and with it where the scene text
        // names the file.
        const bool isModel = GetExtensionLower(path) == kModelPresetExtension;
        const std::string scene =
            isModel ? R"({"models": [{"preset": ")" + path + R"("}]})"
                    : R"({"materials": {"M": {"preset": ")" + path +
                          R"("}}, "models": [{"primitive": "box", "material": "M"}]})";
        const Project project = ParseProject(WithEffect(R"("scene": )" + scene));
        const Scene built = SceneOf(project);
        if (isModel) {
            // A model whose preset can't be read is still in the scene, named after its file:
            // "empty" for empty.vx3. One cut short has kept its name, since that was read before
            // the cut.
            EXPECT_EQ(built.models.at(0)->name, read ? "Crate" : GetPathStem(path)) << file;
        } else {
            const Color8 color = built.materials.at(0)->physical.diffuseColor;
            // A material that can't be read keeps the colour of a newly made one, while the cut
            // file still gives its gold.
            EXPECT_EQ(color,
                      read ? gold.physical.diffuseColor : SceneMaterial().physical.diffuseColor)
                << file;
        }
        host_.Open(project);
        const Frame frame = host_.RenderFrame();
        // A preset that is left out is no error of the render itself.
        EXPECT_EQ(frame.error, hostapi::Error::None) << file;
        // Where the project names it comes first.
        const std::string place = isModel
                                      ? "layers[0].effects[0].scene.models[0].preset: Model"
                                      : "layers[0].effects[0].scene.materials.M.preset: Material";
        // ElementsAre allows exactly one line, so a fault must not be reported both when the scene
        // is built and again when it is drawn.
        EXPECT_THAT(frame.leftOut, ::testing::ElementsAre(place + " preset " + path + line));
    }
}

TEST(ModelProjectTest, AModelFileIsSetUpAsSceneSetupImportsIt) {
    const test::TempFolder folder;
    // OBJ files face away from the camera until they are turned.
    const struct {
        const char* name;
        float heading;
        bool realWorldScale;
    } cases[] = {{"a.obj", 180, false}, {"a.c4d", 0, false}, {"a.pdf", 0, true}};
    for (const auto& [name, heading, realWorldScale] : cases) {
        // All three files hold the same line of OBJ text, so the differences in the settings come
        // from the extension and not from the contents.
        const Scene scene = SceneOf(ProjectForModel(folder.Write(name, "v 0 0 0\n"), {64, 64}));
        const SceneModel& model = *scene.models.at(0);
        EXPECT_EQ(model.orientation, Float3(0, heading, 0)) << name;
        EXPECT_EQ(model.extrusion.realWorldScale, realWorldScale) << name;
    }
}

// Normals count as present only if a line begins with "vn", after blanks at most. Finding none
// gives Auto, which would replace a model's own normals if such a line were overlooked.
TEST(ModelProjectTest, OnlyAnObjFileWithoutNormalsIsGivenAutomaticOnes) {
    const test::TempFolder folder;
    // The rows vary what a line's start can look like: ends of CR alone, indentation, a byte order
    // mark, and a backslash before the line end, after which "vn" still counts. In the last row
    // "vn" stands only in comments and behind a vertex, so the normals are Auto.
    const struct {
        const char* text;
        NormalsMode normals;
    } cases[] = {
        {"v 0 0 0\n", NormalsMode::Auto},
        {"v 0 0 0\nvn 0 0 1\n", NormalsMode::FromModel},
        {"vn 0 0 1\nv 0 0 0\n", NormalsMode::FromModel},
        {"v 0 0 0\r\nvn 0 0 1\r\n", NormalsMode::FromModel},
        // Its lines are split as the reader splits them.
        {"v 0 0 0\rvn 0 0 1\r", NormalsMode::FromModel},
        {"v 0 0 0\n  vn 0 0 1\n", NormalsMode::FromModel},
        {"v 0 0 0\n\tvn 0 0 1\n", NormalsMode::FromModel},
        {"\xEF\xBB\xBFvn 0 0 1\nv 0 0 0\n", NormalsMode::FromModel},
        {"v 0 0 0 \\\nvn 0 0 1\n", NormalsMode::FromModel},
        {"v 0 0 0\n# vn 0 0 1\n  #vn 0 0 1\nv 0 0 0 vn\n", NormalsMode::Auto},
    };
    for (const auto& [text, normals] : cases) {
        const Scene scene = SceneOf(ProjectForModel(folder.Write("a.obj", text), {64, 64}));
        EXPECT_EQ(scene.models.at(0)->normals, normals) << text;
    }
}

TEST(ModelProjectTest, AModelCutWhileItIsReadCannotBeRead) {
    // The cut takes its normals, which it would otherwise be given.
    const test::TempFolder folder;
    // The comment line is padding: 9 bytes, 12288 blanks and a line end put "vn" at offset 12298,
    // well beyond the 4096 bytes that the cut leaves. A reader that took the rest as simply absent
    // would find no normals and choose Auto without a word.
    const std::string path =
        folder.Write("cut.obj", "v 0 0 0\n#" + std::string(3 * 4096, ' ') + "\nvn 0 0 1\n");
    // Has to be in place before the model is read and to live until the check at the end.
    const test::CutAfterMapping cut(path, 4096);
    EXPECT_THAT(
        [&] {
            ProjectForModel(path, {64, 64});
        },
        testing::ThrowsMessage<HostError>("cannot read " + path));
    // Without this the test could pass on a file that failed for another reason, with the same
    // message and no cut at all.
    EXPECT_TRUE(cut.Happened());
}

TEST(ModelProjectTest, APresetBringsItsMaterialsAndTheFilesBesideIt) {
    const test::TempFolder folder;
    Scene scene;
    // The new entry is returned by reference, so the material is named in place within the scene.
    scene.materials.emplace_back(std::make_shared<SceneMaterial>())->name = "Wood";
    scene.AttachModel(nullptr, std::make_shared<SceneModel>(SourceType::ImportedFile));
    scene.models[0]->path = "a.obj";
    // Slot 0 shares the scene's own material, which is how saving the model can find "Wood" and
    // write it into the preset.
    scene.models[0]->materialSlots = {{scene.materials[0]}};

    // As an export writes them: the preset names its model by the name it has beside it.
    const std::string model = folder.Write("a.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string preset = folder.Path("a.vx3");
    // The preset is written into the same folder as a.obj, because its model path is a bare name
    // that has to be found from there.
    ASSERT_TRUE(SaveModelPreset(preset, *scene.models[0], scene, {}, ThumbnailPlace::Last));
    const Scene again = SceneOf(ProjectForModel(preset, {64, 64}));
    EXPECT_EQ(again.models.at(0)->materialSlots.at(0).material->name, "Wood");
    // The stored "a.obj" has become the full path of the file beside the preset, so it doesn't
    // depend on the working directory.
    EXPECT_EQ(again.models.at(0)->path, model);
}

}  // namespace
}  // namespace voxtrel::standalone
