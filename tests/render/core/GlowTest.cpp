/*
 * Renders a small white spot on dark grey and measures how much light the glow adds around it.
 * Each test changes `frame`, calls Render for a full frame, and reads pixels at offsets from the
 * middle through GlowAt. Settings stay in `frame` from one Render to the next within a test, so
 * later checks build on earlier changes.
 */
#include "render/core/RendererTest.h"

namespace voxtrel::test {
namespace {

/// A white spot in the middle of a dark grey picture.
class GlowTest : public RendererTest {
protected:
    static constexpr float kDark = 0.01f;
    static constexpr GlowBlock kSettings{
        .enabled = true,
        .intensity = 4,
        .threshold = 0.5f,
        .radius = {50, 50},
        .aspectRatio = 1,
        .quality = GlowQuality::High,
        .tint = {1, 1, 1, 1},
        .saturation = 1,
        .gamma = 2.2f,
        .alphaBoost = 1,
    };

    GlowTest() { frame.glow = kSettings; }

    // The depths go first, then a second property pass that holds the material's glow amount in
    // its first channel and its illumination in the second. The spot spans offsets -2 to 2, five
    // pixels each way, so a reading from offset 3 on is glow alone.
    Picture Render(float amount = 1, float illumination = 0) {
        Begin();
        PaintDepths([](int, int) { return 100.0f; });
        renderer.startPropertyPass(false);
        Paint(Filled({amount, illumination, 0, 0}));
        return Finish(Generate([](int x, int y) {
            return std::abs(x - kMiddle) < 3 && std::abs(y - kMiddle) < 3 ? kWhite : Grey(kDark);
        }));
    }

    // The dark grey is taken off, so 0 means that no glow reached the pixel.
    static float GlowAt(const Picture& picture, int dx, int dy) {
        return picture.At(kMiddle + dx, kMiddle + dy)[0] - kDark;
    }
};

TEST_F(GlowTest, ABrightSpotSpreadsEvenlyAndFades) {
    const Picture result = Render();
    Save("glow.png", result);
    EXPECT_GT(GlowAt(result, 4, 0), GlowAt(result, 8, 0));
    EXPECT_GT(GlowAt(result, 8, 0), 0.05f);
    EXPECT_NEAR(GlowAt(result, 8, 0), GlowAt(result, 0, -8), 0.002f);
    EXPECT_NEAR(GlowAt(result, 25, 0), 0, 1e-4f);

    frame.subsamplePostEffects = true;
    EXPECT_NEAR(GlowAt(Render(), 8, 0), GlowAt(result, 8, 0), 0.002f);
    frame.dofPass = DofPass::ContinuousBlur;
    // With the frame's own projection the blur's samples do not part, so the pass runs but must
    // leave the glow as it was.
    frame.dof.projection = frame.projection;
    EXPECT_NEAR(GlowAt(Render(), 8, 0), GlowAt(result, 8, 0), 0.002f) << "all is in focus";
}

TEST_F(GlowTest, TheMaterialDecidesWhatGlows) {
    EXPECT_NEAR(GlowAt(Render(/*amount=*/0), 4, 0), 0, 1e-4f);

    frame.glow.source = GlowSource::Illumination;
    frame.glow.threshold = 0;
    EXPECT_NEAR(GlowAt(Render(1, /*illumination=*/0), 4, 0), 0, 1e-4f);
    EXPECT_GT(GlowAt(Render(1, /*illumination=*/1), 4, 0), 0.1f);
}

TEST_F(GlowTest, TheAspectRatioStretchesOneWay) {
    frame.glow.aspectRatio = 2;
    const Picture wide = Render();
    EXPECT_GT(GlowAt(wide, 14, 0), 4 * GlowAt(wide, 0, 14));
    // 0.5 is the inverse of 2, so the long axis turns from x to y with the same reach.
    frame.glow.aspectRatio = 0.5f;
    EXPECT_NEAR(GlowAt(Render(), 0, 14), GlowAt(wide, 14, 0), 0.002f);
}

TEST_F(GlowTest, HighlightsHaveARadiusOfTheirOwn) {
    frame.glow.radius = {10, 10};
    frame.glow.highlightRadius = 50;
    // A radius of 10 does not reach 8 pixels out, and the highlight radius adds nothing until it
    // has an intensity.
    EXPECT_NEAR(GlowAt(Render(), 8, 0), 0, 1e-4f);
    frame.glow.highlightIntensity = 4;
    EXPECT_GT(GlowAt(Render(), 8, 0), 0.05f);
}

TEST_F(GlowTest, TintDiffractionAndTransferModesApply) {
    frame.glow.tint = {1, 0, 0, 1};
    EXPECT_NEAR(Render().At(kMiddle + 4, kMiddle)[1], kDark, 1e-4f);

    // Back to a white tint, as the red one would leave no green or blue to compare.
    frame.glow = kSettings;
    frame.glow.diffractionIntensity = frame.glow.diffractionSpread = 100;
    const Rgba fringe = Render().At(kMiddle + 10, kMiddle);
    EXPECT_GT(fringe[2], fringe[1]);
    EXPECT_GT(fringe[1], fringe[0]);

    frame.outputPass = OutputPass::Glow;
    EXPECT_TRUE(IsNear(Render().At(0, 0), kClear));

    frame.outputPass = OutputPass::Composite;
    frame.backgroundGlow = true;
    EXPECT_NEAR(GlowAt(Render(), 4, 0), 0, 1e-4f) << "the picture is opaque";
}

}  // namespace
}  // namespace voxtrel::test
