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

    // Its materials are grey, and only the target's picture has colour.
    const FloatImage first = Render();
    int colouredPixels = 0;
    for (size_t i = 0; i < first.pixels.size(); i += FloatImage::kChannels) {
        colouredPixels += first.pixels[i] - first.pixels[i + 2] > 0.2f;
    }
    EXPECT_GT(colouredPixels, 0);
    EXPECT_NE(Render({.frame = 6}).pixels, first.pixels);
    EXPECT_EQ(host_.Snapshot().layers[1].effects[0].scene, scene);
}

}  // namespace
}  // namespace voxtrel
