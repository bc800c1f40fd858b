#include <fmt/format.h>
#include <gmock/gmock.h>

#include "foundation/files/Files.h"
#include "host/params/ParamIds.h"
#include "host/road/EffectTest.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using ::testing::HasSubstr;

/// The export button of a host without a window, which writes where it is told.
class ExportTest : public ::testing::Test {
protected:
    ~ExportTest() override {
        host_.Shutdown();
        EXPECT_EQ(host_.TakeFaults(), std::vector<std::string>());
    }

    /// A sphere of so many segments inside `depth` folders, each mirrored on all three axes.
    standalone::EventReply Press(int depth, int segments = 24) {
        std::string model =
            R"({"primitive": "sphere", "segments": )" + std::to_string(segments) + "}";
        for (int level = 0; level < depth; ++level) {
            model = R"({"symmetry": "xyz", "children": [)" + model + "]}";
        }
        return PressWith(model);
    }

    /// `models` are the scene's, as a project lists them.
    standalone::EventReply PressWith(const std::string& models) {
        host_.Open(standalone::ParseProject(
            R"({"composition": {"size": [96, 64]}, "layers": [{"type": "solid", "effects": [)"
            R"({"scene": {"models": [)" +
            models + "]}}]}]}"));
        return host_.Press(host_.FirstInstance(), ParamId::ExportObj);
    }

    std::string Export(int depth, int segments = 24) { return Press(depth, segments).Message(); }

    const TempFolder folder_;
    const std::string path_ = folder_.Path("scene.obj");
    standalone::Host host_{EffectMain, {.savePath = path_}};
};

/// The three files that an export writes, each as its size and a digest of its bytes.
std::vector<std::string> ReadExport(const TempFolder& folder) {
    std::vector<std::string> files;
    for (const char* name : {"scene.obj", "scene.mtl", "scene.vx3"}) {
        const std::string path = folder.Path(name);
        const std::string bytes = FileExists(path) ? ReadText(path) : "";
        files.push_back(
            fmt::format("{} {} {:x}", name, bytes.size(), std::hash<std::string>{}(bytes)));
    }
    return files;
}

/// A PDF page whose one path, a stroked straight line, encloses nothing.
constexpr char kLinePdf[] =
    "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >> endobj\n"
    "4 0 obj << /Length 17 >> stream\n10 10 m 90 90 l S\nendstream endobj\n"
    "trailer << /Root 1 0 R >>\n%%EOF\n";

/// A PDF page that draws nothing.
constexpr char kBlankPdf[] =
    "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >> endobj\n"
    "trailer << /Root 1 0 R >>\n%%EOF\n";

// An export that would hold no geometry writes nothing, so that the files that the path held stay
// as they were, and says why: each model that is left out has its line, the host's among them.
// Beside a model that gives geometry, the rest is written with the same lines.
TEST_F(ExportTest, AnExportOfNothingKeepsWhatThePathHeldAndSaysWhy) {
    const std::vector<uint8_t> cutInFirstRecord = {'K', 'X', 'C', 'F', 'H', 0, 0, 1, 101, 0, 0, 0};
    const std::string binary(256, '\x01');
    const std::string emptyPreset = folder_.Write("empty.vx3", "");
    const std::string cutPreset = folder_.Write("cut.vx3", std::span(cutInFirstRecord));
    const std::string noObj = folder_.Write("binary.obj", binary);
    const std::string noC4d = folder_.Write("noise.c4d", "no document at all");
    const std::string blank = folder_.Write("blank.pdf", kBlankPdf);
    const std::string line = folder_.Write("line.pdf", kLinePdf);
    const std::string gone = folder_.Path("gone.obj");
    const auto file = [](const std::string& key, const std::string& path) {
        return "{\"" + key + R"(": ")" + path + "\"}";
    };
    std::string overGroup = R"({"primitive": "sphere"})";
    for (int level = 0; level < 10; ++level) {
        overGroup = R"({"symmetry": "xyz", "children": [)" + overGroup + "]}";
    }
    const std::string leftOut = " all that it would hold is left out.";
    const std::string noGeometry = " the models that it would hold give no geometry.";
    const struct {
        std::string models;
        std::vector<std::string> lines;  ///< What each line holds.
        std::string why;                 ///< After the path of an export of nothing.
    } cases[] = {
        {file("preset", emptyPreset), {emptyPreset + " left out: it is empty."}, noGeometry},
        {file("preset", cutPreset), {cutPreset + " left out: it is cut short."}, noGeometry},
        {file("file", noObj), {"No model can be read from " + noObj}, leftOut},
        {file("file", noC4d), {"No model can be read from " + noC4d}, leftOut},
        {file("file", blank), {blank + ": it holds no outlines."}, leftOut},
        {file("file", line), {line + ": its outlines enclose no area."}, leftOut},
        {file("file", gone), {gone + ": it cannot be found."}, leftOut},
        {R"({"children": [)" + file("file", noObj) + ", " + file("file", gone) + "]}",
         {noObj, gone},
         leftOut},
        {R"({"primitive": "sphere", "segments": 1000000})",
         {"sphere is left out: it would take"},
         leftOut},
        {overGroup, {"Group 1 is left out: its 1 copy would take"}, leftOut},
        {R"({"primitive": "sphere", "enabled": false})",
         {},
         " every model that it would hold is switched off."},
    };
    ASSERT_EQ(PressWith(R"({"primitive": "torus"})").Message(), "");
    const std::vector<std::string> before = ReadExport(folder_);
    for (const auto& [models, lines, why] : cases) {
        const standalone::EventReply alone = PressWith(models);
        EXPECT_EQ(alone.Message(), "Nothing is written to " + path_ + ":" + why) << models;
        EXPECT_EQ(ReadExport(folder_), before) << models;
        ASSERT_EQ(alone.leftOut.size(), lines.size()) << models;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_THAT(alone.leftOut[i], HasSubstr(lines[i])) << models;
        }

        // The one copy shows the folder, and so both.
        if (models == overGroup) continue;
        const standalone::EventReply beside =
            PressWith(R"({"children": [{"primitive": "sphere"}, )" + models + "]}");
        EXPECT_EQ(beside.Message(), "") << models;
        EXPECT_EQ(beside.leftOut.size(), lines.size()) << models;
        EXPECT_THAT(ReadText(path_), HasSubstr("\nf ")) << models;
        ASSERT_EQ(PressWith(R"({"primitive": "torus"})").Message(), "");
    }

    EXPECT_EQ(PressWith("").Message(), "There is nothing to export.");
    EXPECT_EQ(ReadExport(folder_), before);
}

TEST_F(ExportTest, WritesWhatFitsAndNamesEachGroupThatItLeftOut) {
    // Groups 1 and 3 are far past the budget; group 2 is one sphere.
    std::string folders = R"({"primitive": "sphere"})";
    for (int level = 0; level < 10; ++level) {
        folders = R"({"symmetry": "xyz", "children": [)" + folders + "]}";
    }
    host_.Open(standalone::ParseProject(
        R"({"composition": {"size": [96, 64]}, "layers": [{"type": "solid", "effects": [)"
        R"({"params": {"529": true, "2929": true}, "scene": {"models": [)" +
        folders.substr(0, folders.size() - 1) + R"(, "groups": [1, 3]},)" +
        R"({"primitive": "sphere", "groups": [2]}]}}]}]})"));
    const standalone::EventReply reply = host_.Press(host_.FirstInstance(), ParamId::ExportObj);
    EXPECT_EQ(reply.Message(), "");
    ASSERT_EQ(reply.leftOut.size(), 2u);
    EXPECT_THAT(reply.leftOut[0], HasSubstr("Group 1 is left out"));
    EXPECT_THAT(reply.leftOut[1], HasSubstr("Group 3 is left out"));
    EXPECT_THAT(ReadText(path_), HasSubstr("\no "));
}

TEST_F(ExportTest, WritesCopiesOfMirrorImagesAsItGoes) {
    EXPECT_EQ(Export(2), "");
    const std::string obj = ReadText(path_);
    // A sphere in 64 images, each written in full.
    size_t objects = 0;
    for (size_t at = obj.find("\no "); at != obj.npos; at = obj.find("\no ", at + 1)) ++objects;
    EXPECT_EQ(objects, 64u);
    EXPECT_TRUE(obj.ends_with("\n"));
}

}  // namespace
}  // namespace voxtrel::test
