/*
 * Opens projects that name missing, unreadable, cut or wrongly typed files and checks what the
 * host reports. Each project is written into a temporary folder and loaded from there, then drawn,
 * and in the table's cases exported as well. The glowing box in group 1 is part of each of these
 * scenes, so frames and exports have something to show even when the file under test gives
 * nothing. A file that fails ends up in `leftOut`, a replaced font in `standIns`, and a malformed
 * project throws while it is opened.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "foundation/files/Files.h"
#include "foundation/images/JpegFile.h"
#include "host/params/ParamIds.h"
#include "host/road/EffectTest.h"
#include "support/CraftedImages.h"
#include "support/CutFiles.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A file that a project names and that is gone, or cannot be read, is no fault of the project:
/// its frames and its exports are made without it, and name it.
class MissingFilesTest : public ::testing::Test {
protected:
    MissingFilesTest() { EXPECT_TRUE(InstallDefaultEnvironments(GetProductUserFolder())); }

    ~MissingFilesTest() override {
        // The shutdown comes first so that its own faults are counted. It also runs while
        // `folder_` still exists, since members are destroyed only after this body.
        host_.Shutdown();
        EXPECT_EQ(host_.TakeFaults(), std::vector<std::string>());
    }

    /// A glowing box in group 1 with the material M, which `material` fills; `models` are in group
    /// 2, and `layers` lie above the effect's. Each of them ends in a comma.
    void Open(const std::string& scene, const std::string& material = {},
              const std::string& models = {}, const std::string& layers = {}) {
        // The project is written to disk rather than parsed from text, so that relative names in
        // it resolve against `folder_`: "gone.png" is reported as the path of gone.png in that
        // folder. Each call overwrites the project before.
        host_.Open(standalone::LoadProject(folder_.Write("project.json", R"({
            "composition": {"size": [96, 64]},
            "layers": [)" + layers + R"({"type": "solid", "effects": [{
                "params": {"529": true, "185": 0.64}, "scene": {)" + scene + R"(
                "materials": {"M": {)" + material + R"("color": "#ff0000",
                    "illumination": {"intensity": 1, "use_diffuse_color": true}}},
                "models": [)" + models + R"({"primitive": "box", "material": "M"}]}}]}]})")));
    }

    /// In pixels.
    static double Coverage(const FloatImage& image) {
        double sum = 0;
        // Pixels are four floats each with alpha last, so the sum starts at index 3 and steps by
        // 4. Two opaque pixels and one of alpha 0.5 give 2.5.
        for (size_t i = 3; i < image.pixels.size(); i += 4) sum += image.pixels[i];
        return sum;
    }

    // The order of these members matters: `path_` is made from `folder_`, and `host_` from
    // `path_`. Destroyed in reverse, the host goes before the folder that it writes to.
    const TempFolder folder_;
    const std::string path_ = folder_.Path("scene.obj");
    standalone::Host host_{EffectMain, {.savePath = path_}};
};

TEST_F(MissingFilesTest, EachKindOfFileIsLeftOutAndNamedOnce) {
    // A stem without an extension; the cases add ".png", ".obj" and so on, and no such file is
    // ever written.
    const std::string gone = folder_.Path("gone");
    // The explicit length of 8 keeps the three zero bytes, at which a plain C string would end.
    // With the 120 that follow, the file has 128 bytes.
    const std::string dds =
        folder_.Write("layer.dds", std::string("DDS |\0\0\0", 8) + std::string(120, '\0'));
    const std::string psd = folder_.Write("layered.psd", std::string_view("8BPS"));
    // Folders in the place of files, and pictures that end early, which are drawn as far as they
    // go.
    const std::string folder = folder_.Path("folder");
    // The extensions are those of a texture, a model and a document, so the names pass for files
    // of these kinds, and the report has to tell a folder from a file that is missing.
    for (const char* name : {"folder.png", "folder.obj", "folder.pdf"}) {
        std::filesystem::create_directory(folder_.Path(name));
    }
    const std::vector<uint8_t> jpeg = EncodeJpeg(MakeNoise(64, 64), 90);
    const std::string jpg = folder_.Write("cut.jpg", std::span(jpeg).first(jpeg.size() / 2));
    // Of the 8 rows that the picture declares, only 3 are there, which is what the expected line
    // counts.
    const std::string hdr = folder_.Write("cut.hdr", MakeRadiance(16, 8, 3));
    // The first four strings go to Open as they are. A case with a `place` adds no layers, so the
    // effect's layer stays at layers[0], and an added model comes before the box, at models[0].
    // Cases of image layers leave `place` empty, and their lines count layers from 1. `inExport`
    // is true where a material or a model names something missing or a folder, and false for a
    // texture file that exists but is unreadable or cut, for the scene's environment and for image
    // layers.
    const struct Case {
        std::string scene, material, models, layers;
        std::string place;  ///< Where the scene names the file, when it does.
        std::string line;
        bool inExport;  ///< An export is without it too.
    } cases[] = {
        {"", R"("textures": {"diffuse": "gone.png"},)", "", "", "materials.M.textures.diffuse",
         "Texture " + gone + ".png left out: it cannot be found.", true},
        {"", R"("textures": {"glossiness": {"file": "gone.jpg", "amount": 0.5}},)", "", "",
         "materials.M.textures.glossiness.file",
         "Texture " + gone + ".jpg left out: it cannot be found.", true},
        {"", R"("textures": {"reflectivity": "gone.exr"},)", "", "",
         "materials.M.textures.reflectivity",
         "Texture " + gone + ".exr left out: it cannot be found.", true},
        {"", R"("textures": {"illumination": "gone.tif"},)", "", "",
         "materials.M.textures.illumination",
         "Texture " + gone + ".tif left out: it cannot be found.", true},
        {"", R"("textures": {"normal": "gone.dds"},)", "", "", "materials.M.textures.normal",
         "Texture " + gone + ".dds left out: it cannot be found.", true},
        {"", R"("textures": {"occlusion": "gone.hdr"},)", "", "", "materials.M.textures.occlusion",
         "Texture " + gone + ".hdr left out: it cannot be found.", true},
        {"", R"("textures": {"environment": "gone.jpg"},)", "", "",
         "materials.M.textures.environment",
         "Environment " + gone + ".jpg left out: it cannot be found.", true},
        {"", R"("textures": {"displacement": "gone.png"},)", "", "",
         "materials.M.textures.displacement",
         "Texture " + gone + ".png left out: it cannot be found.", true},
        {"", R"("textures": {"diffuse": "layered.psd"},)", "", "", "materials.M.textures.diffuse",
         "Texture " + psd +
             " left out: files of its kind cannot be read; textures are read from "
             ".png .jpg .jpeg .bmp .gif .tif .tiff .tga .webp .exr .hdr .pic .dds files.",
         false},
        {"", R"("textures": {"diffuse": "folder.png"},)", "", "", "materials.M.textures.diffuse",
         "Texture " + folder + ".png left out: it is a folder.", true},
        {"", R"("textures": {"diffuse": "cut.jpg"},)", "", "", "materials.M.textures.diffuse",
         "Texture " + jpg + " is incomplete: its file ends early.", false},
        {R"("environment": "gone.hdr",)", "", "", "", "environment",
         "Environment " + gone + ".hdr left out: it cannot be found.", false},
        {"", R"("preset": "gone.vxmf",)", "", "", "materials.M.preset",
         "Material preset " + gone + ".vxmf left out: it cannot be found.", true},
        {"", "", R"({"file": "gone.obj", "groups": [2]},)", "", "models[0].file",
         "No model can be read from " + gone + ".obj: it cannot be found.", true},
        {"", "", R"({"file": "gone.c4d", "groups": [2]},)", "", "models[0].file",
         "No model can be read from " + gone + ".c4d: it cannot be found.", true},
        {"", "", R"({"file": "folder.obj", "groups": [2]},)", "", "models[0].file",
         "No model can be read from " + folder + ".obj: it is a folder.", true},
        {"", "", R"({"file": "gone.pdf", "groups": [2]},)", "", "models[0].file",
         "No model can be read from " + gone + ".pdf: it cannot be found.", true},
        {"", "", R"({"file": "folder.pdf", "groups": [2]},)", "", "models[0].file",
         "No model can be read from " + folder + ".pdf: it is a folder.", true},
        {"", "", R"({"preset": "gone.vx3", "groups": [2]},)", "", "models[0].preset",
         "Model preset " + gone + ".vx3 left out: it cannot be found.", true},
        {"", "", "", R"({"type": "image", "name": "Sky", "file": "gone.png"},)", "",
         "Image layer \"Sky\" (" + gone + ".png) is left out: it cannot be found.", false},
        {"", "", "", R"({"type": "image", "file": "gone.jpg"},)", "",
         "Image layer 1 (" + gone + ".jpg) is left out: it cannot be found.", false},
        {"", "", "", R"({"type": "image", "file": "folder.png"},)", "",
         "Image layer 1 (" + folder + ".png) is left out: it is a folder.", false},
        {"", "", "", R"({"type": "image", "file": "cut.hdr"},)", "",
         "Image layer 1 (" + hdr + ") is incomplete: only 3 of its 8 rows can be read.", false},
        {"", "", "", R"({"type": "image", "file": "layer.dds"},)", "",
         "Image layer 1 (" + dds +
             ") is left out: a .dds file serves as a material's texture only; save the layer's "
             "picture as PNG.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Open(c.scene, c.material, c.models, c.layers);
        // Each line about a file of the scene begins with where the project names it.
        const std::string line =
            c.place.empty() ? c.line : "layers[0].effects[0].scene." + c.place + ": " + c.line;
        // The second frame has to repeat the line, even if the file is not tried again.
        // ElementsAre takes exactly one line, so a file that is named twice in a frame fails.
        for (int frame = 0; frame < 2; ++frame) {
            const standalone::Frame drawn = host_.RenderFrame({.frame = double(frame)});
            EXPECT_EQ(drawn.error, hostapi::Error::None);
            EXPECT_EQ(drawn.message, "");
            EXPECT_GT(Coverage(drawn.image), 100);
            EXPECT_THAT(drawn.leftOut, ElementsAre(line));
        }

        const standalone::EventReply exported =
            host_.Press(host_.FirstInstance(), ParamId::ExportObj);
        EXPECT_EQ(exported.Message(), "");
        // An export repeats the frame's line word for word, place included, or has none at all.
        // For gone.obj it begins with "layers[0].effects[0].scene.models[0].file: No model can be
        // read from".
        EXPECT_EQ(exported.leftOut, c.inExport ? std::vector{line} : std::vector<std::string>());
        // In an OBJ file a line that starts with "f " is a face, so the box was written although
        // the other file was left out.
        EXPECT_THAT(ReadText(path_), HasSubstr("\nf "));
    }
}

// A font that an installed one stands in for is drawn all the same: a warning names it, and
// leaves the frame complete. It is no reason for a file that draws nothing.
TEST_F(MissingFilesTest, AFontThatStandsInIsAWarning) {
    // Builds a one-page PDF around `content`. Its font F1 only names Helvetica and embeds no font
    // data, so a reader has to find a substitute.
    const auto pdf = [&](const std::string& name, const std::string& content) {
        return folder_.Write(name,
                             "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                             "2 0 obj << /Type /Pages /Kids [<< /Type /Page /Contents 3 0 R "
                             "/Resources << /Font << /F1 4 0 R >> >> >>] >> endobj\n"
                             "3 0 obj << >>\nstream\n" +
                                 content +
                                 "\nendstream endobj\n4 0 obj << /BaseFont /Helvetica >> "
                                 "endobj\ntrailer << /Root 1 0 R >>");
    };
    // The filled 9 by 9 rectangle gives this page an outline whatever becomes of the text.
    const std::string text = pdf("text.pdf", "0 0 9 9 re f BT /F1 9 Tf (Hi) Tj ET");
    // Text rendering mode 3 neither fills nor strokes, so this page uses the font but shows
    // nothing.
    const std::string hidden = pdf("hidden.pdf", "BT 3 Tr /F1 9 Tf (Hi) Tj ET");
    const std::string warning = ": the font Helvetica is not embedded, and is drawn with ";

    Open("", "", R"({"file": "text.pdf", "groups": [2]},)");
    const standalone::Frame drawn = host_.RenderFrame({});
    EXPECT_THAT(drawn.leftOut, ::testing::IsEmpty());
    EXPECT_THAT(drawn.standIns, ElementsAre(HasSubstr(text + warning)));

    Open("", "", R"({"file": "hidden.pdf", "groups": [2]},)");
    const standalone::Frame empty = host_.RenderFrame({});
    // The model is left out for want of outlines, and the font's warning stays in its own list
    // instead of being given as the cause.
    EXPECT_THAT(empty.leftOut, ElementsAre(HasSubstr("No model can be read from " + hidden)));
    EXPECT_THAT(empty.standIns, ElementsAre(HasSubstr(hidden + warning)));
}

// What is wrong with the project itself still refuses it.
TEST_F(MissingFilesTest, AProjectThatIsWrongIsRefused) {
    // A misspelt key, a number in place of a file name, and a list in place of an object. Two of
    // them also name a missing file, which does not turn the error into a line of `leftOut`.
    for (const char* material :
         {R"("textures": {"difuse": "gone.png"},)", R"("textures": {"diffuse": 7},)",
          R"("textures": ["gone.png"],)"}) {
        EXPECT_THROW(Open("", material), standalone::HostError) << material;
    }
}

}  // namespace
}  // namespace voxtrel::test
