/*
 * Feeds flat or patterned pictures with known values through the renderer's compositing and
 * compares single pixels of the result. A frame runs from Begin() through storing one or more
 * layers to BlendToFinal(), which mixes the sample into the accumulated picture by a weight, and
 * then to the end of the render. The expected values are worked out by hand from the blend
 * formulas, so a change to the order of alpha, gamma and background shows up here.
 */
#include <cmath>

#include "render/core/RendererTest.h"
#include "render/gl/GLTextures.h"

namespace voxtrel::test {
namespace {

using CompositingTest = RendererTest;

TEST_F(CompositingTest, SamplesAreAveraged) {
    Begin();
    Store(Filled(Grey(0.2f)));
    renderer.BlendToFinal(1);
    Store(Filled(Grey(0.6f)));
    // The nth sample is given the weight 1/n, which keeps a running mean: half of 0.2 plus half of
    // 0.6 is 0.4. The first weight of 1 replaces whatever was there.
    renderer.BlendToFinal(0.5f);
    EXPECT_TRUE(IsNear(End().At(5, 5), Grey(0.4f)));
}

TEST_F(CompositingTest, HundredsOfSamplesDoNotDrift) {
    Begin();
    for (int n = 1; n <= 400; ++n) {
        Store(Filled(Grey(n % 2 ? 0.25f : 1)));
        renderer.BlendToFinal(1.0f / n);
    }
    // Half the samples are 0.25 and half are 1, so the mean is 0.625; rounding errors over 400
    // blends must stay within a thousandth.
    EXPECT_TRUE(IsNear(End().At(5, 5), Grey(0.625f), 1e-3f));
}

TEST_F(CompositingTest, TheHostGetsAlphaFirstAtItsOwnDepth) {
    // Ends the same frame once per channel type, with a buffer of a single pixel; the channel size
    // in the description selects the format.
    const auto download = [&]<typename Channel>(Channel) {
        std::array<Channel, 4> pixel{};
        const OutputBufferDesc buffer{1, 1, sizeof(Channel), sizeof pixel, pixel.data()};
        renderer.output.buffer = &buffer;
        EXPECT_EQ(renderer.EndRender(/*invertOrder=*/true, /*toScreen=*/false), EndResult::Done);
        return pixel;
    };
    Begin();
    Store(Filled({0, 0.25f, 1, 1}));
    renderer.BlendToFinal(1);
    EXPECT_EQ(download(uint8_t{}), (std::array<uint8_t, 4>{255, 0, 64, 255}));
    // In 16 bits full white is 32768, not 65535, so 0.25 becomes 8192. In 8 bits it is 63.75,
    // rounded to 64.
    EXPECT_EQ(download(uint16_t{}), (std::array<uint16_t, 4>{32768, 0, 8192, 32768}));
    EXPECT_TRUE(IsNear(download(float{}), {1, 0, 0.25f, 1}, 0));
}

TEST_F(CompositingTest, TheFinalBlendFollowsTheOutputSettings) {
    const struct {
        const char* name;
        FrameParameters settings;
        Rgba sample, expected;
    } kCases[] = {
        {"straight alpha", {}, Grey(0.25f, 0.5f), Grey(0.5f, 0.5f)},
        {"nothing there", {}, Grey(0.25f, 0), kClear},
        {"background", {.background = {0.5f, 0.5f, 0.5f, 1}, .gamma = 2}, kClear, Grey(0.5f)},
        {"edge over the background", {.background = {1, 1, 1, 1}}, Grey(0.5f, 0.5f), Grey(1)},
        {"half cover", {.background = {0, 0, 0, 1}, .gamma = 2}, Grey(0.25f, 0.5f), Grey(0.5f)},
        {"gamma", {.gamma = 2}, Grey(0.25f), Grey(0.5f)},
        {"negative light", {.gamma = 2}, Grey(-1), kBlack},
        {"data", {.gamma = 2, .outputPass = OutputPass::Normals}, Grey(0.25f), Grey(0.25f)},
        {"highlights", {.highlightCompression = 1}, Grey(2.5f), Grey(0.5f + std::log(9.0f) / 4)},
        {"glow output without glow", {.outputPass = OutputPass::Glow}, kWhite, kClear},
    };
    for (const auto& [name, settings, sample, expected] : kCases) {
        // Replaces every frame setting, so nothing carries over from the case before.
        frame = settings;
        Begin();
        EXPECT_TRUE(IsNear(Finish(Filled(sample)).At(9, 9), expected)) << name;
    }
}

TEST_F(CompositingTest, LayersCombineWithWhatIsBelow) {
    const struct {
        ImageLayer layer;
        Rgba color, expected;
    } kCases[] = {
        {ImageLayer::Add, {1, 0.5f, 0, 1}, {1.5f, 1, 0.5f, 1}},
        {ImageLayer::Screen, {1, 0.5f, 0, 1}, {1, 0.75f, 0.5f, 1}},
        {ImageLayer::Overlay, {0.5f, 0, 0, 0.5f}, {0.75f, 0.25f, 0.25f, 1}},
        {ImageLayer::Add, kBlack, Grey(0.5f)},
    };
    for (const auto& [layer, color, expected] : kCases) {
        Begin();
        Store(Filled(Grey(0.5f)));
        Store(Filled(color), layer);
        renderer.BlendToFinal(1);
        EXPECT_TRUE(IsNear(End().At(9, 9), expected)) << int(layer);
    }
}

TEST_F(CompositingTest, ATileShrinksIntoItsRectangleWhateverStateTheSceneLeft) {
    Begin();
    renderer.startImagePass();
    Paint(Generate([](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; }));
    // Point mode and culling could keep a filled quad from being drawn, so storing must not depend
    // on them, and must leave culling on afterwards.
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    glEnable(GL_CULL_FACE);
    renderer.storeImageResult({16, 0, 16, 16}, 4, ImageLayer::Base);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    renderer.BlendToFinal(1);

    const Picture result = End();
    // Each stored pixel averages 4 by 4 pixels of the checkerboard, eight white and eight black.
    // Column 20 is inside the rectangle; column 8 is left of it and must remain clear.
    EXPECT_TRUE(IsNear(result.At(20, 8), Grey(0.5f)));
    EXPECT_TRUE(IsNear(result.At(8, 8), kClear));
}

TEST_F(CompositingTest, TheDisplayGetsTheFrameUpsideDown) {
    const GLTexture screen = CreateTexture2D(GL_RGBA8, kSize, kSize);
    const GLFramebuffer display = GLFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, display.Name());
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, screen.Name(), 0);
    renderer.displayFramebuffer = display.Name();

    Begin();
    Store(Generate([](int, int y) { return y == 0 ? kWhite : kBlack; }));
    renderer.BlendToFinal(1);
    EXPECT_EQ(renderer.EndRender(/*invertOrder=*/false, /*toScreen=*/true), EndResult::Done);
    EXPECT_EQ(ReadTexture(screen.Name()).At(3, kSize - 1), kWhite);
    EXPECT_EQ(ReadTexture(screen.Name()).At(3, 0), kBlack);
}

TEST_F(CompositingTest, FxaaTurnsAStairIntoASlope) {
    constexpr int kTread = 8;
    const auto height = [](int x) { return 20 + x / kTread; };
    frame.fxaaPasses = 1;
    Begin();
    const Picture result =
        Finish(Generate([&](int x, int y) { return y < height(x) ? kWhite : kBlack; }));
    Save("fxaa.png", result);

    const auto columnSum = [&](int x) {
        float sum = 0;
        for (int y = 0; y < kSize; ++y) sum += result.At(x, y)[0];
        return sum;
    };
    for (int x = kTread; x < kSize - kTread; ++x) {
        // A column's sum is the height of the edge there. At column 8 the slope is at 19.5 + 8.5 /
        // 8 = 20.56 while the raw stair is at 21, an error of 0.44, so an unfiltered picture fails
        // the 0.2 limit. The outer treads are skipped, as they lack a neighbouring step on one
        // side.
        EXPECT_NEAR(columnSum(x), 19.5f + (x + 0.5f) / kTread, 0.2f) << x;
    }
    EXPECT_EQ(result.At(kMiddle, 10), kWhite);
}

TEST_F(CompositingTest, TheWorldPositionOutputShowsPositionsOrAMatte) {
    frame.outputPass = OutputPass::WorldPosition;
    frame.view = Matrix4::Translation({0, 0, -50});
    const auto render = [&](const WorldPositionBlock& settings) {
        frame.worldPosition = settings;
        Begin();
        PaintDepths([](int, int) { return 64.0f; });
        return Finish(Filled(kWhite)).At(kMiddle, 0);
    };
    // At depth 64 a pixel is 2 units wide, so the centre of the middle column is at x = 1 and that
    // of row 0 at y = -63. The view moves the world by -50, so an eye z of -64 is -14 in the
    // world.
    EXPECT_TRUE(IsNear(render({.show = WorldPositionShow::Color}), {1, -63, -14, 1}));

    // The surface is 4 units in front of the plane, and the camera looks against its normal.
    const WorldPositionBlock plane{
        .show = WorldPositionShow::Matte, .position = {0, 0, -18}, .feather = 16, .gamma = 1};
    const struct {
        void (*change)(WorldPositionBlock&);
        float expected;
    } kCases[] = {
        {[](WorldPositionBlock&) {}, 0.75f},
        {[](WorldPositionBlock& matte) { matte.invertMatte = true; }, 0.25f},
        {[](WorldPositionBlock& matte) { matte.gamma = 2; }, 0.5625f},
        {[](WorldPositionBlock& matte) { matte.expansion = -4; }, 0.5f},
        {[](WorldPositionBlock& matte) { matte.rotationY = kPi; }, 1},
        {[](WorldPositionBlock& matte) { matte.invertFromBack = true; }, 1},
        {[](WorldPositionBlock& matte) { matte.invertFromBack = matte.featherBothSides = true; },
         0.75f},
        {[](WorldPositionBlock& matte) { matte.invisibleFromBack = true; }, 0},
    };
    for (const auto& testCase : kCases) {
        WorldPositionBlock matte = plane;
        testCase.change(matte);
        EXPECT_TRUE(IsNear(render(matte), Grey(testCase.expected))) << &testCase - kCases;
    }
}

}  // namespace
}  // namespace voxtrel::test
