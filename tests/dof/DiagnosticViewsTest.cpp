/*
 * Checks the view modes that draw a diagnostic picture in place of the blur. Each test keeps one
 * scene and changes its settings between renders, so whatever an earlier step set still holds in
 * the later ones.
 */
#include "dof/BlurScene.h"

namespace voxtrel::dof {
namespace {

using Color8 = Argb<uint8_t>;

TEST(DiagnosticViews, DepthFocusAndSelection) {
    BlurScene<uint8_t> scene(2, 1);
    scene.source.pixels.assign({{255, 200, 0, 0}, {255, 0, 200, 0}});
    scene.depth.pixels.assign({0.5f, 1});
    // The two radii lie on either side of the limit for focus. At 0.5 the pixel is lightened
    // halfway to white, (200 + 255) / 2 = 227; at 0.51 it is halved, 200 to 100.
    scene.radii[127] = 0.5;
    scene.radii[255] = 0.51;
    // Hue wraps around: red, at 0, also counts as 1.0 and falls within 0.9 to 1.2, while green, at
    // a third, does not.
    scene.params.selection = {.enabled = true,
                              .hue = {.low = 0.9, .high = 1.2, .falloff = 0},
                              .saturation = {.falloff = 0},
                              .lightness = {.falloff = 0}};

    const std::tuple<ViewMode, Color8, Color8> kCases[] = {
        {ViewMode(9), {}, {}},
        {ViewMode::Depth, {255, 127, 127, 127}, {255, 255, 255, 255}},
        {ViewMode::Focus, {255, 227, 127, 127}, {255, 0, 100, 0}},
        {ViewMode::Selection, {255, 200, 0, 0}, {255, 0, 0, 0}},
    };
    for (const auto& [mode, left, right] : kCases) {
        scene.params.viewMode = mode;
        ASSERT_EQ(scene.Render(), DofStatus::Ok);
        EXPECT_EQ(scene.output.At(0, 0), left) << int(mode);
        EXPECT_EQ(scene.output.At(1, 0), right) << int(mode);
    }

    scene.params.viewMode = ViewMode::Depth;
    // Near and far are swapped, then gamma applies: 0.5 stays 0.5, its square is 0.25, and 0.25 *
    // 255 = 63.75 is cut to 63.
    scene.params.depth = {.near = 1, .far = 0, .gamma = 2};
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    EXPECT_EQ(scene.output.At(0, 0).red, 63);
    EXPECT_EQ(scene.output.At(1, 0).red, 0);
}

TEST(DiagnosticViews, TheApertureIsShownAHundredPixelsInRadius) {
    BlurScene scene(640, 480);
    scene.params.viewMode = ViewMode::Aperture;
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    EXPECT_LT(Difference(scene.output.At(320 + 98, 240), kWhite), 1e-5);
    EXPECT_LT(Difference(scene.output.At(320 + 101, 240), kBlack), 1e-5);
    // This corner is about 127 pixels from the centre, outside the disc but inside a square that
    // reaches 100 pixels each way, as the aperture picture below does.
    EXPECT_LT(Difference(scene.output.At(320 + 90, 240 + 90), kBlack), 1e-5);

    OwnedArray<Color> square(64, 64, kWhite);
    scene.inputs.apertureImage = square;
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    EXPECT_LT(Difference(scene.output.At(320 + 90, 240 + 90), kWhite), 1e-2);
}

}  // namespace
}  // namespace voxtrel::dof
