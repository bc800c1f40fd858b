/*
 * Checks the depth of field passes on a striped picture whose rows lie at three depths. Render
 * paints the depths and then the stripes, and Contrast tells from two pixels of a row whether its
 * stripes are still sharp. The blur is measured on the far wall, while the focused wall, and for
 * most passes the background, must keep their stripes.
 */
#include "render/core/RendererTest.h"

namespace voxtrel::test {
namespace {

/// Stripes on three bands: the background, a wall in focus, and a wall far behind it.
class GpuDepthOfFieldTest : public RendererTest {
protected:
    static constexpr float kFocus = 128;
    static constexpr float kShift = 4;
    static constexpr int kBackgroundRow = 4;
    static constexpr int kFocusRow = 28;
    static constexpr int kFarRow = 54;

    GpuDepthOfFieldTest() {
        frame.dof = {.projection = frame.projection,
                     .view = Matrix4::Translation({kShift, 0, 0}),
                     .spread = 2 * kShift,
                     .previewSamples = 64,
                     .downsample = {0.02f, 0.02f},
                     .depthThreshold = 10};
        // Makes x shift with depth so that the view's translation cancels at the focus: 4 - 128 *
        // 4 / 128 = 0. On the far wall, at 768, 4 - 768 * 4 / 128 = -20 remains, which parts the
        // samples.
        frame.dof.projection[8] = kShift / kFocus;
    }

    Picture Render() {
        Begin();
        // A depth of 0 makes PaintDepths leave the pixel clear, which marks it as background.
        PaintDepths([](int, int y) { return y < 16 ? 0 : y < 40 ? kFocus : 6 * kFocus; });
        return Finish(Generate([](int x, int) { return x / 2 % 2 ? kWhite : kBlack; }));
    }

    // Stripes are two pixels wide, so the two columns fall on neighbouring ones: 1 is sharp, and
    // near 0 is blurred.
    static float Contrast(const Picture& picture, int row) {
        return picture.At(kMiddle + 2, row)[0] - picture.At(kMiddle, row)[0];
    }
};

TEST_F(GpuDepthOfFieldTest, OnlyWhatIsOutOfFocusBlurs) {
    const std::pair<DofPass, bool> kCases[] = {
        {DofPass::PreviewBlur, false},    {DofPass::PreviewBlur, true},
        {DofPass::ContinuousBlur, false}, {DofPass::ContinuousBlur, true},
        {DofPass::GpuPixelBlur, false},
    };
    for (const auto& [kind, legacyDriver] : kCases) {
        const std::string name = std::to_string(int(kind)) + (legacyDriver ? "-legacy" : "");
        frame.dofPass = kind;
        frame.legacyDriver = legacyDriver;
        const Picture result = Render();
        Save("dof-" + name + ".png", result);
        EXPECT_NEAR(Contrast(result, kFocusRow), 1, 0.01f) << name;
        // The absolute value counts, since a blur can also swap light and dark.
        EXPECT_LT(std::abs(Contrast(result, kFarRow)), 0.6f) << name;
        EXPECT_NEAR(result.At(kMiddle, kFarRow)[3], 1, 0.002f) << name;
        // The exact check of the background below is for the other passes only.
        if (kind == DofPass::GpuPixelBlur) continue;
        EXPECT_EQ(Contrast(result, kBackgroundRow), 1) << name;
    }
}

TEST_F(GpuDepthOfFieldTest, TheIndicatorPaintsWhatIsInFocusRed) {
    frame.dofPass = DofPass::FocusIndicator;
    const Picture result = Render();
    EXPECT_TRUE(IsNear(result.At(kMiddle + 2, kFocusRow), {1, 0, 0, 1}));
    EXPECT_TRUE(IsNear(result.At(kMiddle + 2, kFarRow), kWhite));

    // Shown by itself, the focus pass is white where the indicator would paint red.
    frame.outputPass = OutputPass::Focus;
    EXPECT_TRUE(IsNear(Render().At(kMiddle + 2, kFocusRow), kWhite));
}

}  // namespace
}  // namespace voxtrel::test
