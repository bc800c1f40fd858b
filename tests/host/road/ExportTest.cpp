#include <gmock/gmock.h>

#include <filesystem>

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

// An export whose every group or model is left out is written all the same, without geometry, as
// a frame would be drawn, and names what it lacks.
TEST_F(ExportTest, SaysWhatAnExportWithoutGeometryLeftOut) {
    const struct {
        int depth, segments;
        std::string line;
    } cases[] = {
        // Eight to the power of ten copies: the group is left out before anything is built.
        {10, 24, "Group 1 is left out: its 1 copy would take"},
        // A model past the budget is named with its size, not as a file that cannot be read.
        {0, 1'000'000, "sphere is left out: it would take"},
    };
    for (const auto& [depth, segments, line] : cases) {
        std::filesystem::remove(path_);
        const standalone::EventReply reply = Press(depth, segments);
        EXPECT_EQ(reply.Message(), "");
        ASSERT_EQ(reply.leftOut.size(), 1u) << line;
        EXPECT_THAT(reply.leftOut[0], HasSubstr(line));
        EXPECT_EQ(ReadText(path_), "mtllib scene.mtl\n\n");
        EXPECT_TRUE(FileExists(folder_.Path("scene.vx3")));
    }
}

// A preset that cannot be read holds its place as an empty folder, and the host names it: the
// export is written without it, as its frame is drawn. A scene without models has nothing to
// export.
TEST_F(ExportTest, WritesAnExportWhoseOnlyModelItsHostLeftOut) {
    const std::vector<uint8_t> cutInFirstRecord = {'K', 'X', 'C', 'F', 'H', 0, 0, 1, 101, 0, 0, 0};
    const std::string empty = folder_.Write("empty.vx3", "");
    const std::string noise = folder_.Write("noise.vx3", "no preset at all");
    const std::string cut = folder_.Write("cut.vx3", std::span(cutInFirstRecord));
    const std::string gone = folder_.Path("gone.vx3");
    const auto preset = [](const std::string& path) { return R"({"preset": ")" + path + "\"}"; };
    const struct {
        std::string models;
        std::string line;  ///< The host's, or none when there is nothing to export.
    } cases[] = {
        {preset(empty), empty + " left out: it is empty."},
        {preset(noise), noise + " left out: it is not a model preset."},
        {preset(cut), cut + " left out: it is cut short."},
        {preset(gone), gone + " left out: it cannot be found."},
        // The one copy shows the first model.
        {preset(empty) + R"(, {"primitive": "sphere"})", empty + " left out: it is empty."},
        {R"({"children": [)" + preset(noise) + "]}",
         noise + " left out: it is not a model preset."},
        {"", ""},
    };
    for (const auto& [models, line] : cases) {
        std::filesystem::remove(path_);
        const standalone::EventReply reply = PressWith(models);
        if (line.empty()) {
            EXPECT_EQ(reply.Message(), "There is nothing to export.");
            EXPECT_FALSE(FileExists(path_));
            continue;
        }
        EXPECT_EQ(reply.Message(), "") << models;
        ASSERT_EQ(reply.leftOut.size(), 1u) << models;
        EXPECT_THAT(reply.leftOut[0], HasSubstr("Model preset " + line));
        EXPECT_EQ(ReadText(path_), "mtllib scene.mtl\n\n") << models;
        EXPECT_TRUE(FileExists(folder_.Path("scene.vx3")));
    }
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
