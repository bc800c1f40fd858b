/*
 * Checks the depth of field that is computed on the CPU, by painting narrow stripes at chosen
 * depths and measuring how much contrast is left. Stripes at the focus distance must keep their
 * full contrast, and those at six times that distance must lose it.
 */
#include "render/core/RendererTest.h"

namespace voxtrel::test {
namespace {

class CpuDepthOfFieldTest : public RendererTest {
protected:
    static constexpr float kFocus = 128;
    static constexpr float kShift = 32;
    static constexpr int kFocusRow = 12;
    static constexpr int kFarRow = 52;

    CpuDepthOfFieldTest() {
        frame.dofPass = DofPass::CpuPixelBlur;
        frame.gamma = 2.2f;
        frame.dof = {.projection = frame.projection,
                     .view = Matrix4::Translation({kShift, 0, 0}),
                     .maxRadius = 50};
        // The shear makes both views agree at the focus: a shift of 32 units at depth 128 is 32 /
        // 128 = 0.25, which it cancels. At depth 768 the shift is only about 0.04, so points there
        // move between the views and blur.
        frame.dof.projection[8] = kShift / kFocus;
    }

    /// Stripes on two walls, as the host gets them: alpha first.
    Picture Render(float lowerDepth, float upperDepth) {
        Begin();
        PaintDepths([&](int, int y) { return y < kMiddle ? lowerDepth : upperDepth; });
        Store(Generate([](int x, int) { return x / 2 % 2 ? Grey(0.25f) : kBlack; }));
        renderer.BlendToFinal(1);
        return End(/*alphaFirst=*/true);
    }

    static float Contrast(const Picture& picture, int row) {
        // Stripes are two pixels wide, so these columns fall on a dark and a bright one. With
        // alpha first, channel 1 is red.
        return picture.At(kMiddle + 2, row)[1] - picture.At(kMiddle, row)[1];
    }

    const float fullContrast = std::pow(0.25f, 1 / 2.2f);
};

TEST_F(CpuDepthOfFieldTest, BlursWhatIsOutOfFocusOnEveryRoute) {
    for (const bool eachSample : {false, true}) {
        for (const bool glow : {false, true}) {
            SCOPED_TRACE(testing::Message() << "each sample " << eachSample << ", glow " << glow);
            frame.subsamplePostEffects = eachSample;
            frame.glow.enabled = glow;
            const Picture result = Render(kFocus, 6 * kFocus);
            EXPECT_NEAR(Contrast(result, kFocusRow), fullContrast, 0.01f);
            EXPECT_LT(std::abs(Contrast(result, kFarRow)), 0.1f);
            // The blur averages after gamma: half of 0.53 is 0.27, while averaging the light first
            // would give about 0.39.
            EXPECT_NEAR(result.At(kMiddle, kFarRow)[1], fullContrast / 2, 0.05f);
            EXPECT_NEAR(result.At(kMiddle, kFarRow)[0], 1, 0.002f);
        }
    }
}

TEST_F(CpuDepthOfFieldTest, APlaneFacingTheCameraBlursByItsDistance) {
    EXPECT_NEAR(Contrast(Render(kFocus, kFocus), kFarRow), fullContrast, 0.01f);
    EXPECT_LT(std::abs(Contrast(Render(6 * kFocus, 6 * kFocus), kFarRow)), 0.1f);
}

TEST_F(CpuDepthOfFieldTest, AFailedBlurLeavesThePictureSharp) {
    // A view that is not a number makes the blur impossible, so even the far wall must come out
    // sharp.
    frame.dof.view = Matrix4::Translation({NAN, 0, 0});
    EXPECT_NEAR(Contrast(Render(kFocus, 6 * kFocus), kFarRow), fullContrast, 0.01f);
}

}  // namespace
}  // namespace voxtrel::test
