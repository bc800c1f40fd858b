#include "EffectTest.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using PendingImportTest = test::EffectTest;

TEST_F(PendingImportTest, ABareDocumentShowsItsTexturesAndMoves) {
    SKIP_WITHOUT_SAMPLES();
    const std::string file = test::SamplePath("c4d/spinner/spinner.c4d");
    Open(R"({"params": {"185": 1.2}, "scene": {"models": [{"file": ")" + file + R"("}]}})",
         R"({"type": "light", "light": "ambient"},)");
    const auto scene = host_.Snapshot().layers[1].effects[0].scene;

    // Its materials are grey, and only the target's picture has colour. The texture that it names
    // on its author's desktop is named as missing.
    const auto render = [&](double frame) {
        standalone::Frame drawn = host_.RenderFrame({.frame = frame});
        EXPECT_EQ(drawn.error, hostapi::Error::None);
        EXPECT_EQ(drawn.leftOut,
                  std::vector<std::string>{"Texture /Users/dan/Desktop/switchSurface_Color.tif "
                                           "left out: it cannot be found."});
        return std::move(drawn.image);
    };
    const FloatImage first = render(0);
    int colouredPixels = 0;
    for (size_t i = 0; i < first.pixels.size(); i += FloatImage::kChannels) {
        colouredPixels += first.pixels[i] - first.pixels[i + 2] > 0.2f;
    }
    EXPECT_GT(colouredPixels, 0);
    EXPECT_NE(render(6).pixels, first.pixels);
    EXPECT_EQ(host_.Snapshot().layers[1].effects[0].scene, scene);
}

}  // namespace
}  // namespace voxtrel
