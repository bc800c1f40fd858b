#include <gmock/gmock.h>

#include <numbers>

#include "EffectTest.h"
#include "foundation/images/JpegFile.h"
#include "foundation/images/PngFile.h"
#include "foundation/log/Log.h"
#include "host/params/ParamIds.h"
#include "standalone/project/ModelProject.h"
#include "support/CutFiles.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using namespace hostapi;
using ::testing::HasSubstr;
using RenderRoadTest = test::EffectTest;

constexpr double kBallArea = std::numbers::pi * 8 * 8;
constexpr char kUnified[] = R"("1950": "Unified",)";

std::string At(int x) {
    return R"("202": [)" + std::to_string(x) + ", 32],";
}

TEST_F(RenderRoadTest, AModelIsWhereItsGroupIsAtAnyResolutionAndInAnyRegion) {
    Open(Ball(R"("202": [40, 28],)"));
    const FloatImage whole = Render();
    EXPECT_NEAR(Coverage(whole), kBallArea, 8);
    EXPECT_EQ(Alpha(whole, 40, 22), 1);
    EXPECT_EQ(Alpha(whole, 40, 38), 0);

    const FloatImage half = Render({.resolution = {{1, 2}, {1, 2}}});
    EXPECT_NEAR(Coverage(half), kBallArea / 4, 3);
    EXPECT_EQ(Alpha(half, 20, 14), 1);

    EXPECT_EQ(Render({.region = Rect{25, 13, 60, 41}}).pixels, whole.pixels);
}

TEST_F(RenderRoadTest, ABallIsHalfAsWideInPixelsThatAreTwiceAsWide) {
    for (const std::string camera : {"", R"({"type": "camera"},)"}) {
        host_.Open(standalone::ParseProject(
            R"({"composition": {"size": [96, 64], "pixel_aspect": 2}, "layers": [)" + camera +
            R"({"type": "solid", "effects": [)" + Ball(At(36)) + "]}]}"));
        const FloatImage image = Render();
        EXPECT_NEAR(Coverage(image), kBallArea / 2, 6) << camera;
        EXPECT_EQ(Alpha(image, 36, 26), 1) << camera;
    }
}

TEST_F(RenderRoadTest, ATexturedModelAgreesAtEveryDepth) {
    SKIP_WITHOUT_SAMPLES();
    host_.Open(standalone::ProjectForModel(test::SamplePath("obj/spot/spot.obj"), {240, 180}));
    FloatImage reference = Render({.bitDepth = 32});
    EXPECT_TRUE(SavePng(test::PicturePath("spot.png"), reference));
    EXPECT_GT(Coverage(reference), 3000);

    for (float& channel : reference.pixels) channel = std::min(channel, 1.0f);
    for (const auto& [depth, step] : {std::pair(8, 1.0f / 255), std::pair(16, 1.0f / 32768)}) {
        const FloatImage image = Render({.bitDepth = depth});
        float worst = 0;
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            if (image.pixels[i | 3] == 0) continue;
            worst = std::max(worst, std::abs(image.pixels[i] - reference.pixels[i]));
        }
        EXPECT_LE(worst, step * 1.01f) << depth;
    }
}

TEST_F(RenderRoadTest, EveryOutputPassRendersWithoutAnOpenGLError) {
    Open(Ball(R"("5102": true, "1252": true, "6102": true,)"),
         R"({"type": "light", "light": "spot", "casts_shadows": true},)");
    const LogCapture log;
    for (int show = 1; show <= 20; ++show) {
        Set(ParamId::Show, show);
        const FloatImage image = Render({.bitDepth = 32});
        EXPECT_TRUE(std::ranges::all_of(image.pixels, [](float c) { return std::isfinite(c); }));
        ASSERT_FALSE(log.Contains("GL ERROR")) << show << '\n' << log.Text();
    }
}

TEST_F(RenderRoadTest, AFrameDoesNotDependOnThoseBeforeIt) {
    Open(Ball(R"("104": "Sphere", "117": 12, "105": 1, "192": 90, "187": 50, "1252": true,
                 "202": {"keys": [[0, [30, 32]], [9, [70, 32]]]},)"));
    const FloatImage first = Render({.frame = 2});
    EXPECT_NE(Render({.frame = 7}).pixels, first.pixels);
    Render({.frame = 4, .bitDepth = 16, .resolution = {{1, 2}, {1, 2}}});
    EXPECT_EQ(Render({.frame = 2}).pixels, first.pixels);
}

TEST_F(RenderRoadTest, TheLastInstanceDrawsTheUnifiedOnesAndTheOwner) {
    const struct {
        std::array<bool, 3> unified, drawn;
    } cases[] = {
        {{false, true, false}, {false, true, true}},
        {{false, true, true}, {true, true, true}},
        {{false, false, false}, {false, false, true}},
        {{true, true, true}, {false, false, false}},
    };
    for (const auto& [unified, drawn] : cases) {
        std::string effects;
        for (int i = 0; i < 3; ++i) {
            effects += (i ? "," : "") + Ball(At(24 + 24 * i) + (unified[i] ? kUnified : ""));
        }
        Open(effects);
        const FloatImage image = Render();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Alpha(image, 24 + 24 * i), drawn[i]) << i;
    }
}

TEST_F(RenderRoadTest, MotionBlurSpreadsAUnifiedInstanceOverTheShutter) {
    Open(Ball(R"("202": {"keys": [[0, [20, 32]], [1, [84, 32]]]},)" + std::string(kUnified)) +
         R"(, {"params": {"1102": "On", "1103": 4, "1104": 360}})");
    const FloatImage image = Render({.bitDepth = 32});
    for (const int x : {20, 36, 52, 68}) EXPECT_NEAR(Alpha(image, x), 0.25f, 0.002f) << x;
    EXPECT_EQ(Alpha(image, 84), 0);
}

TEST_F(RenderRoadTest, MultiPassDepthOfFieldBlursOnlyWhatIsOutOfFocus) {
    const auto camera = [](int focus) {
        return R"({"type": "camera", "position": [48, 32, -200], "zoom": 200, "aperture": 60,
                   "depth_of_field": true, "focus_distance": )" +
               std::to_string(focus) + "},";
    };
    Open(Ball(R"("1158": 4,)"), camera(200));
    EXPECT_EQ(Alpha(Render(), 48 + 9), 0);

    Open(Ball(R"("1158": 4, "1102": "On",)"), camera(100));
    int steps = 0;
    const FloatImage blurred =
        Render({.progress = [&](int done, int total) { return done == steps++ && total == 282; }});
    EXPECT_EQ(steps, 282);
    EXPECT_GT(Alpha(blurred, 48 + 9), 0.1f);
    EXPECT_NEAR(Coverage(blurred), kBallArea, 10);
}

TEST_F(RenderRoadTest, ATextureMapFollowsItsLayerAtTheChosenTime) {
    Open(Ball(R"("1852": "Map",)", R"("textures": {"diffuse": {"layer": 1}})"),
         R"({"type": "solid", "name": "Map", "visible": false,
             "color": {"keys": [[0, "#00ff00"], [5, "#0000ff"]]}},)");
    const auto isGreen = [&](double frame) {
        const FloatImage image = Render({.frame = frame});
        return image.Pixel(48, 32)[1] > image.Pixel(48, 32)[2];
    };
    EXPECT_TRUE(isGreen(0));
    EXPECT_FALSE(isGreen(5));
    Set(ParamId::SamplingLayer1, "First Frame");
    EXPECT_TRUE(isGreen(5));
}

TEST_F(RenderRoadTest, AnEarlierInstanceEmitsFromItsLayer) {
    Open(Ball(R"("104": "Layer", "114": "Patch", "117": 200, "105": 0.25,)" +
              std::string(kUnified)) +
             ", {}",
         R"({"type": "mask", "name": "Patch", "visible": false,
             "masks": [{"points": [[70, 28], [78, 28], [78, 36], [70, 36]]}]},)");
    const FloatImage image = Render();
    EXPECT_GT(Coverage(image), kBallArea);
    for (int x = 0; x < kWidth / 3; ++x) EXPECT_EQ(Alpha(image, x), 0);
}

TEST_F(RenderRoadTest, AFrameThatCannotBeCompleteSaysWhy) {
    Open(Ball(R"("104": 2, "119": 1000, "120": 1000, "121": 1000,)"));
    const standalone::Frame crowded = host_.RenderFrame();
    EXPECT_NE(crowded.error, Error::None);
    EXPECT_THAT(crowded.message, HasSubstr("particles"));

    const test::TempFolder folder;
    for (const char* name : {"broken.obj", "broken.c4d"}) {
        Open(R"({"scene": {"models": [{"file": ")" + folder.Write(name, "noise") + R"("}]}})");
        EXPECT_THAT(host_.RenderFrame().message, HasSubstr(name));
    }

    // A picture that is left out is named with the reason, frame after frame, though the rest
    // is drawn.
    const std::string sky = folder.Write("sky.hdr", std::string_view("#?RADIANCE\n\n-Y 8 +X 8\n"));
    std::string ball = Ball();
    ball.replace(ball.find(R"("scene": {)"), 10, R"("scene": {"environment": ")" + sky + R"(",)");
    Open(ball);
    for (int frame = 0; frame < 2; ++frame) {
        const standalone::Frame frameWithout = host_.RenderFrame();
        EXPECT_EQ(frameWithout.message,
                  "Texture " + sky + " left out: it cannot be read as a picture.");
        EXPECT_GT(Coverage(frameWithout.image), 0);
    }

    // Another program cuts a texture while it is decoded; the next frame reads what is left.
    const std::vector<uint8_t> jpeg = EncodeJpeg(test::MakeNoise(256, 256), 90);
    const std::string paint = folder.Write("paint.jpg", jpeg);
    Open(Ball({}, R"("color": "#ffffff", "textures": {"diffuse": ")" + paint + R"("})"));
    {
        const test::CutAfterMapping cut(paint, jpeg.size() / 2);
        EXPECT_EQ(host_.RenderFrame().message,
                  "Texture " + paint + " left out: it changed while it was read.");
        EXPECT_TRUE(cut.Happened());
    }
    EXPECT_NEAR(Coverage(Render()), kBallArea, 8);

    Open(Ball());
    EXPECT_NEAR(Coverage(Render()), kBallArea, 8);
}

}  // namespace
}  // namespace voxtrel
