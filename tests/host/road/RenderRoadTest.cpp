/*
 * Renders small compositions through the test host and judges the pictures by a few alpha values
 * and by their coverage, the summed area of what was drawn. Most tests open a ball of radius 8
 * described in JSON, render it under one changed condition, and compare the result with a figure
 * worked out by hand or with another render. The tests at the end look at the whole Frame instead
 * of the picture alone: error and message tell of a frame that failed, while leftOut lists what a
 * frame was drawn without. JSON fragments are joined as text, so a fragment of parameters carries
 * its own trailing comma.
 */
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
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using RenderRoadTest = test::EffectTest;

// The area of a disc of radius 8, about 201 pixels. Coverage is compared with it under a tolerance
// of several pixels, since the edge of the disc falls between pixels.
constexpr double kBallArea = std::numbers::pi * 8 * 8;
// Ends in a comma like the other parameter fragments, so it can be added behind At or stand alone.
constexpr char kUnified[] = R"("1950": "Unified",)";

// A position on row 32. At(24) gives "202": [24, 32] and a trailing comma.
std::string At(int x) {
    return R"("202": [)" + std::to_string(x) + ", 32],";
}

// The ball's centre is at (40, 28), so row 22 is 6 pixels above it and inside the radius of 8,
// while row 38 is 10 pixels below it and outside.
TEST_F(RenderRoadTest, AModelIsWhereItsGroupIsAtAnyResolutionAndInAnyRegion) {
    Open(Ball(R"("202": [40, 28],)"));
    const FloatImage whole = Render();
    EXPECT_NEAR(Coverage(whole), kBallArea, 8);
    EXPECT_EQ(Alpha(whole, 40, 22), 1);
    EXPECT_EQ(Alpha(whole, 40, 38), 0);

    // At half resolution both axes shrink, so the area falls to a quarter, about 50 pixels, and
    // the centre (40, 28) moves to (20, 14).
    const FloatImage half = Render({.resolution = {{1, 2}, {1, 2}}});
    EXPECT_NEAR(Coverage(half), kBallArea / 4, 3);
    EXPECT_EQ(Alpha(half, 20, 14), 1);

    // The ball spans about x 32 to 48 and y 20 to 36, which lies inside the region. The pixel
    // vectors can only be equal if the region's image keeps the size of the full frame and is
    // empty where the full frame is.
    EXPECT_EQ(Render({.region = Rect{25, 13, 60, 41}}).pixels, whole.pixels);
}

// The composition's pixels are twice as wide as high, so the ball covers half as many of them,
// about 100. It runs once without a camera layer and once with one, because both views have to
// take the aspect into account.
TEST_F(RenderRoadTest, ABallIsHalfAsWideInPixelsThatAreTwiceAsWide) {
    for (const std::string camera : {"", R"({"type": "camera"},)"}) {
        host_.Open(standalone::ParseProject(
            R"({"composition": {"size": [96, 64], "pixel_aspect": 2}, "layers": [)" + camera +
            R"({"type": "solid", "effects": [)" + Ball(At(36)) + "]}]}"));
        const FloatImage image = Render();
        EXPECT_NEAR(Coverage(image), kBallArea / 2, 6) << camera;
        // Row 26 is 6 above the centre at row 32. It is still covered, which shows that only the
        // width was halved and not the height as well.
        EXPECT_EQ(Alpha(image, 36, 26), 1) << camera;
    }
}

// Takes the 32-bit render as the reference and allows the integer depths an error of one
// quantisation step.
TEST_F(RenderRoadTest, ATexturedModelAgreesAtEveryDepth) {
    SKIP_WITHOUT_SAMPLES();
    host_.Open(standalone::ProjectForModel(test::SamplePath("obj/spot/spot.obj"), {240, 180}));
    FloatImage reference = Render({.bitDepth = 32});
    EXPECT_TRUE(SavePng(test::PicturePath("spot.png"), reference));
    EXPECT_GT(Coverage(reference), 3000);

    // Integer depths cannot hold a value above 1, so the float reference is clamped before it is
    // compared. The picture was saved ahead of this, with its values as rendered.
    for (float& channel : reference.pixels) channel = std::min(channel, 1.0f);
    // One step is 1/255 at 8 bits. At 16 bits it is 1/32768, because full scale there is 32768 and
    // not 65535.
    for (const auto& [depth, step] : {std::pair(8, 1.0f / 255), std::pair(16, 1.0f / 32768)}) {
        const FloatImage image = Render({.bitDepth = depth});
        float worst = 0;
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            // Pixels are four interleaved floats with alpha last, so i | 3 is the index of the
            // alpha that belongs to channel i: 4, 5, 6 and 7 all give 7. Pixels with no alpha are
            // passed over, and their colour is not compared.
            if (image.pixels[i | 3] == 0) continue;
            worst = std::max(worst, std::abs(image.pixels[i] - reference.pixels[i]));
        }
        // The extra hundredth leaves room for float rounding on top of one whole step.
        EXPECT_LE(worst, step * 1.01f) << depth;
    }
}

// Goes through the 20 values of the Show parameter on one opened project, with a shadow-casting
// spot light in it. The render is in 32-bit float, so that a value that is not finite reaches the
// check instead of being clamped.
TEST_F(RenderRoadTest, EveryOutputPassRendersWithoutAnOpenGLError) {
    Open(Ball(R"("5102": true, "1252": true, "6102": true,)"),
         R"({"type": "light", "light": "spot", "casts_shadows": true},)");
    const LogCapture log;
    for (int show = 1; show <= 20; ++show) {
        Set(ParamId::Show, show);
        const FloatImage image = Render({.bitDepth = 32});
        EXPECT_TRUE(std::ranges::all_of(image.pixels, [](float c) { return std::isfinite(c); }));
        // The capture spans the whole loop, so the test stops at the first match; otherwise later
        // passes could be blamed for an error that an earlier one logged.
        ASSERT_FALSE(log.Contains("GL ERROR")) << show << '\n' << log.Text();
    }
}

// Renders frame 2, then others, then frame 2 again, and asks for identical pixels. State left over
// from the frames between would show as a difference.
TEST_F(RenderRoadTest, AFrameDoesNotDependOnThoseBeforeIt) {
    Open(Ball(R"("104": "Sphere", "117": 12, "105": 1, "192": 90, "187": 50, "1252": true,
                 "202": {"keys": [[0, [30, 32]], [9, [70, 32]]]},)"));
    const FloatImage first = Render({.frame = 2});
    // Shows that the frame number matters to this scene. If all frames looked alike, the last
    // comparison would prove nothing.
    EXPECT_NE(Render({.frame = 7}).pixels, first.pixels);
    // The result is not used. A smaller frame of another depth is drawn in between so that buffers
    // made for it would be found out if they were wrongly used again.
    Render({.frame = 4, .bitDepth = 16, .resolution = {{1, 2}, {1, 2}}});
    EXPECT_EQ(Render({.frame = 2}).pixels, first.pixels);
}

// Opens three instances of the effect on one layer and reads the alpha at the centre of each one's
// ball.
TEST_F(RenderRoadTest, TheLastInstanceDrawsTheUnifiedOnesAndTheOwner) {
    // In these rows the balls that appear are the unified ones and the last one that is not
    // unified. In the first row instance 1 is unified and instance 2 is the last that is not, so
    // both show and instance 0 does not. In the second row that last one is instance 0, which
    // brings 1 and 2 with it. In the last row there is no such instance, and nothing is drawn.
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
            // The centres are at 24, 48 and 72. They are 24 apart and the balls 16 wide, so none
            // reaches the centre of another.
            effects += (i ? "," : "") + Ball(At(24 + 24 * i) + (unified[i] ? kUnified : ""));
        }
        Open(effects);
        const FloatImage image = Render();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Alpha(image, 24 + 24 * i), drawn[i]) << i;
    }
}

// The ball belongs to a unified instance, while the blur parameters are on the second one, which
// draws it. The blur of the drawing instance has to reach the particles of the other.
TEST_F(RenderRoadTest, MotionBlurSpreadsAUnifiedInstanceOverTheShutter) {
    Open(Ball(R"("202": {"keys": [[0, [20, 32]], [1, [84, 32]]]},)" + std::string(kUnified)) +
         R"(, {"params": {"1102": "On", "1103": 4, "1104": 360}})");
    const FloatImage image = Render({.bitDepth = 32});
    // The ball moves 64 pixels in one frame, and four samples place it 16 apart at 20, 36, 52 and
    // 68. It is 16 wide, so each centre is covered by one sample out of four, which gives an alpha
    // of 0.25.
    for (const int x : {20, 36, 52, 68}) EXPECT_NEAR(Alpha(image, x), 0.25f, 0.002f) << x;
    // 84 is where the next frame begins. A sample there would mean that the shutter's end was
    // counted as well as its start.
    EXPECT_EQ(Alpha(image, 84), 0);
}

// The camera stands 200 in front of the ball with a zoom of 200, so the ball keeps its size. A
// focus distance of 200 puts it in focus, and 100 puts it out of focus.
TEST_F(RenderRoadTest, MultiPassDepthOfFieldBlursOnlyWhatIsOutOfFocus) {
    const auto camera = [](int focus) {
        return R"({"type": "camera", "position": [48, 32, -200], "zoom": 200, "aperture": 60,
                   "depth_of_field": true, "focus_distance": )" +
               std::to_string(focus) + "},";
    };
    Open(Ball(R"("1158": 4,)"), camera(200));
    // A column 9 from the centre is one pixel beyond the radius, so a sharp ball leaves it empty.
    EXPECT_EQ(Alpha(Render(), 48 + 9), 0);

    Open(Ball(R"("1158": 4, "1102": "On",)"), camera(100));
    // The callback expects done to count up from 0 without a gap. It raises steps on each call,
    // whatever it returns, so a repeated or skipped step makes it return false.
    int steps = 0;
    const FloatImage blurred =
        Render({.progress = [&](int done, int total) { return done == steps++ && total == 282; }});
    // Steps equals the announced total only if progress was reported once for each of them.
    EXPECT_EQ(steps, 282);
    EXPECT_GT(Alpha(blurred, 48 + 9), 0.1f);
    // Blur spreads the ball but must not add or lose light, so the total coverage stays near the
    // area of the sharp ball.
    EXPECT_NEAR(Coverage(blurred), kBallArea, 10);
}

// The map is a layer that is itself hidden and whose colour is keyed from green at frame 0 to blue
// at frame 5, so the ball's colour tells at which time the layer was sampled.
TEST_F(RenderRoadTest, ATextureMapFollowsItsLayerAtTheChosenTime) {
    Open(Ball(R"("1852": "Map",)", R"("textures": {"diffuse": {"layer": 1}})"),
         R"({"type": "solid", "name": "Map", "visible": false,
             "color": {"keys": [[0, "#00ff00"], [5, "#0000ff"]]}},)");
    const auto isGreen = [&](double frame) {
        const FloatImage image = Render({.frame = frame});
        // Compares green with blue instead of testing exact values, which leaves the shading of
        // the ball out of it.
        return image.Pixel(48, 32)[1] > image.Pixel(48, 32)[2];
    };
    EXPECT_TRUE(isGreen(0));
    EXPECT_FALSE(isGreen(5));
    // The project stays open, so only this setting differs from the check before: frame 5 now
    // shows the layer as it is at its first frame.
    Set(ParamId::SamplingLayer1, "First Frame");
    EXPECT_TRUE(isGreen(5));
}

// The unified instance names a mask layer to emit from, and the empty instance after it does the
// drawing. The mask has to be looked up for the instance that owns the particles.
TEST_F(RenderRoadTest, AnEarlierInstanceEmitsFromItsLayer) {
    Open(Ball(R"("104": "Layer", "114": "Patch", "117": 200, "105": 0.25,)" +
              std::string(kUnified)) +
             ", {}",
         R"({"type": "mask", "name": "Patch", "visible": false,
             "masks": [{"points": [[70, 28], [78, 28], [78, 36], [70, 36]]}]},)");
    const FloatImage image = Render();
    EXPECT_GT(Coverage(image), kBallArea);
    // The mask lies between x 70 and 78, so the left third stays empty. Particles there would mean
    // that they were emitted from somewhere else.
    for (int x = 0; x < kWidth / 3; ++x) EXPECT_EQ(Alpha(image, x), 0);
}

// A material's texture on a layer slot: the layer when it is set, else the file named beside it,
// else no texture at all, which is nothing left out.
TEST_F(RenderRoadTest, AnEmptyTextureLayerIsNoTexture) {
    const test::TempFolder folder;
    platform::Bitmap blue(4, 4);
    // Four bytes a pixel, with blue at offset 2 and alpha at 3. The bitmap's other bytes stay as
    // they were made, which gives an opaque blue.
    for (size_t i = 0; i < blue.pixels.size(); i += 4)
        blue.pixels[i + 2] = blue.pixels[i + 3] = 255;
    const std::string file = folder.Write("blue.png", EncodePng(blue));
    enum Colour { kWhite, kGreen, kBlue };
    // Each source has a colour of its own: white is the bare material, green the layer and blue
    // the file. The fourth row sets both layer and file, and the layer wins. The last row asks for
    // slot 2 while the parameter fills another slot, so the material stays white.
    const struct {
        const char* params;
        std::string texture;
        Colour colour;
    } cases[] = {
        {"", R"({"layer": 1})", kWhite},
        {R"("1852": "Map",)", R"({"layer": 1})", kGreen},
        {"", R"({"layer": 1, "file": ")" + file + R"("})", kBlue},
        {R"("1852": "Map",)", R"({"layer": 1, "file": ")" + file + R"("})", kGreen},
        {R"("1852": "Map",)", R"({"layer": 2})", kWhite},
    };
    for (const auto& [params, texture, colour] : cases) {
        Open(Ball(params, R"("color": "#ffffff", "textures": {"diffuse": )" + texture + "}"),
             R"({"type": "solid", "name": "Map", "visible": false, "color": "#00ff00"},)");
        const FloatImage image = Render();
        const float* centre = image.Pixel(48, 32);
        // The limits are wide because the ball is shaded. The three tests exclude one another,
        // since white needs all channels above 0.5 and the other two need a pair of them below
        // 0.1.
        const bool isWhite = centre[0] > 0.5f && centre[1] > 0.5f && centre[2] > 0.5f;
        const bool isGreen = centre[1] > 0.5f && centre[0] < 0.1f && centre[2] < 0.1f;
        const bool isBlue = centre[2] > 0.5f && centre[0] < 0.1f && centre[1] < 0.1f;
        EXPECT_TRUE(colour == kWhite   ? isWhite
                    : colour == kGreen ? isGreen
                                       : isBlue)
            << params << texture << ": " << centre[0] << ", " << centre[1] << ", " << centre[2];
    }
}

// A model's maps that are missing, such as those of another machine, are left out of a frame that
// is drawn all the same: each is named once, as its file writes it.
TEST_F(RenderRoadTest, AModelWhoseMapsAreMissingIsDrawnWithoutThem) {
    const test::TempFolder folder;
    // Two materials name the same picture, which must be reported once. Its path has spaces and a
    // drive letter and is reported as written, while the relative path of the second picture is
    // reported from the folder of the model.
    folder.Write("square.mtl",
                 "newmtl Paint\nKd 1 1 1\nmap_Kd C:/Documents and Settings/Ann/Wood Grain.JPG\n"
                 "newmtl Other\nmap_Kd C:/Documents and Settings/Ann/Wood Grain.JPG\n"
                 "map_Ks Maps/Shine.PNG\n");
    // Two triangles that make up a square, one for each material, so that both materials are in
    // use.
    const std::string model = folder.Write(
        "square.obj",
        "mtllib square.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\n"
        "usemtl Paint\nf 1/1 2/2 3/3\nusemtl Other\nf 1/1 3/3 4/2\n");
    host_.Open(standalone::ProjectForModel(model, {kWidth, kHeight}));
    // The second frame must report the same again, although the model is loaded by then.
    for (int frame = 0; frame < 2; ++frame) {
        const standalone::Frame drawn = host_.RenderFrame();
        EXPECT_EQ(drawn.error, Error::None);
        EXPECT_EQ(drawn.message, "");
        // A frame drawn without its textures still has to show the square, and an eighth of the
        // frame is well below what it fills.
        EXPECT_GT(Coverage(drawn.image), kWidth * kHeight / 8);
        EXPECT_THAT(drawn.leftOut,
                    ElementsAre("Texture C:/Documents and Settings/Ann/Wood Grain.JPG left out: it "
                                "cannot be found.",
                                "Texture " + folder.Path("Maps/Shine.PNG") +
                                    " left out: it cannot be found."));
    }
}

// What an outline file holds that its reader passes over is left out of the extrusion, which is
// drawn, and of a model file that gives nothing, the reason is told.
TEST_F(RenderRoadTest, WhatAReaderPassesOverIsToldOf) {
    const test::TempFolder folder;
    // The page draws a rectangle of 80 by 80 itself and then calls a form object. The file has
    // neither a cross-reference table nor stream lengths, so the reader has to manage without
    // them.
    const std::string logo = folder.Write(
        "logo.ai",
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 100 100] /Contents 3 0 R "
        "/Resources << /XObject << /X 4 0 R >> >> >>] >> endobj\n"
        "3 0 obj << >>\nstream\r\n10 10 80 80 re f /X Do\nendstream endobj\n"
        "4 0 obj << /Subtype /Form >>\nstream\r\n0 0 5 5 re f\nendstream endobj\n"
        "trailer << /Root 1 0 R >>");
    host_.Open(standalone::ProjectForModel(logo, {kWidth, kHeight}));
    const standalone::Frame drawn = host_.RenderFrame();
    // The page's own rectangle is extruded although the form beside it was passed over.
    EXPECT_GT(Coverage(drawn.image), 100);
    EXPECT_THAT(drawn.leftOut, ElementsAre(logo + ": form XObjects are not read."));

    // A PDF header with an empty trailer, so there is no page to read. The start of the message is
    // fixed and the reason after it is left open.
    const std::string empty = folder.Write("empty.pdf", "%PDF-1.4\ntrailer << >>");
    host_.Open(standalone::ProjectForModel(empty, {kWidth, kHeight}));
    EXPECT_THAT(host_.RenderFrame().leftOut,
                ElementsAre(HasSubstr("No model can be read from " + empty + ": ")));
}

// Sets a frame that fails, told by error and message, against frames that succeed without some of
// their parts, told by leftOut alone.
TEST_F(RenderRoadTest, AFrameThatCannotBeCompleteSaysWhy) {
    Open(Ball(R"("104": 2, "119": 1000, "120": 1000, "121": 1000,)"));
    const standalone::Frame crowded = host_.RenderFrame();
    EXPECT_NE(crowded.error, Error::None);
    EXPECT_THAT(crowded.message, HasSubstr("particles"));

    // What is left out is named with the reason, a line each, frame after frame, though the rest
    // is drawn and the frame is no failure.
    const test::TempFolder folder;
    // The path in the project at which the ball's texture stands. Notices about it begin with this
    // path.
    const std::string diffuse = "layers[0].effects[0].scene.materials.M.textures.diffuse: ";
    for (const char* name : {"broken.obj", "broken.c4d"}) {
        // Both extensions are known, but the content is noise, so it is the reader that refuses
        // and not the choice of a reader.
        Open(R"({"scene": {"models": [{"file": ")" + folder.Write(name, "noise") + R"("}]}})");
        const standalone::Frame frame = host_.RenderFrame();
        EXPECT_EQ(frame.error, Error::None);
        EXPECT_EQ(frame.message, "");
        EXPECT_THAT(frame.leftOut, ElementsAre(HasSubstr(name)));
    }

    // A valid header that promises 8 by 8 pixels and then ends, so decoding fails at the first
    // scanline.
    const std::string sky = folder.Write("sky.hdr", std::string_view("#?RADIANCE\n\n-Y 8 +X 8\n"));
    std::string ball = Ball();
    // The 10 characters replaced are the opening of the scene object. The same opening is put back
    // with the environment behind it, and the comma joins it to the ball's own entries.
    ball.replace(ball.find(R"("scene": {)"), 10, R"("scene": {"environment": ")" + sky + R"(",)");
    Open(ball);
    for (int frame = 0; frame < 2; ++frame) {
        const standalone::Frame frameWithout = host_.RenderFrame();
        EXPECT_THAT(frameWithout.leftOut,
                    ElementsAre("layers[0].effects[0].scene.environment: Environment " + sky +
                                " left out: it cannot be decoded: its first scanline is missing "
                                "or damaged."));
        // The ball is still drawn when the environment is left out.
        EXPECT_GT(Coverage(frameWithout.image), 0);
    }

    // Another program cuts a texture while it is decoded; the next frame reads what is left, and
    // says that it is not all of the picture.
    const std::vector<uint8_t> jpeg = EncodeJpeg(test::MakeNoise(256, 256), 90);
    const std::string paint = folder.Write("paint.jpg", jpeg);
    Open(Ball({}, R"("color": "#ffffff", "textures": {"diffuse": ")" + paint + R"("})"));
    {
        // Shortens the file to half its length while the render has it open. The object lives only
        // in this block, so the next render meets a file that is short but no longer changes.
        const test::CutAfterMapping cut(paint, jpeg.size() / 2);
        EXPECT_THAT(
            host_.RenderFrame().leftOut,
            ElementsAre(diffuse + "Texture " + paint + " left out: it changed while it was read."));
        // Without this the test could pass on a file that was never cut during the render.
        EXPECT_TRUE(cut.Happened());
    }
    // Now the truncated file is read from the start. The part that decodes is used, so the notice
    // says incomplete where the one before said left out.
    const standalone::Frame cutShort = host_.RenderFrame();
    EXPECT_THAT(cutShort.leftOut,
                ElementsAre(diffuse + "Texture " + paint + " is incomplete: its file ends early."));
    EXPECT_NEAR(Coverage(cutShort.image), kBallArea, 8);

    // A plain ball afterwards shows that none of the failures above stays behind in the host.
    Open(Ball());
    EXPECT_NEAR(Coverage(Render()), kBallArea, 8);
}

}  // namespace
}  // namespace voxtrel
