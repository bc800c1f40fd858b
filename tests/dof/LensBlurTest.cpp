/*
 * Renders small scenes and checks properties that a lens blur must have, such as kept energy, near
 * objects spreading over far ones and tiles that leave no seams, along with refusals and failures.
 * Tests fill a BlurScene, render it and look at chosen pixels. RationedMemory limits what the
 * filter may allocate, which forces smaller tiles or a failure, and counts the blocks still held.
 * CheckEntry bypasses the scene and calls DepthOfFieldRender with raw pointers, once for each
 * pairing of pixel and depth type under test.
 */
#include <cmath>
#include <limits>
#include <map>
#include <thread>

#include "dof/BlurScene.h"

namespace voxtrel::dof {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Blocks of colour at many depths, with the focus in the middle.
void PaintClutter(BlurScene<>& scene) {
    scene.source.Paint([](int x, int y) {
        return Color{1, float(x * 7 % 11) / 10, float(y * 5 % 13) / 12, float((x + y) % 2)};
    });
    // Blocks of 9 by 7 pixels take one of eight depths from 0 to 1.
    scene.depth.Paint([](int x, int y) { return float((x / 9 * 3 + y / 7 * 5) % 8) / 7; });
    for (int level = 0; level < kDepthLevelCount; ++level) {
        // Level 109 is sharp, which is where depth 3/7 falls (3/7 * 255 = 109.3). The radius grows
        // to about 4.5 at level 0 and 6.1 at level 255.
        scene.radii[level] = std::abs(level - 109) / 24.0;
    }
}

// Expects b to be at least as long as a. A difference that is not finite becomes infinity, because
// std::max(largest, NAN) would return largest and hide it.
float LargestDifference(const std::vector<Color>& a, const std::vector<Color>& b) {
    float largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const float difference = Difference(a[i], b[i]);
        largest = std::isfinite(difference) ? std::max(largest, difference) : kInfinity;
    }
    return largest;
}

struct RationedMemory : RiveZeroCallbacks {
    void* Allocate(uint32_t bytes) override {
        // A null result reports failure. A block above the cap is refused before the ration is
        // touched, so it does not use up a grant.
        if (bytes > cap || grantsLeft-- <= 0) return nullptr;
        ++held;
        return RiveZeroCallbacks::Allocate(bytes);
    }
    void Release(void* block) override {
        --held;
        RiveZeroCallbacks::Release(block);
    }

    uint32_t cap = UINT32_MAX;
    int grantsLeft = INT32_MAX;
    int held = 0;
};

TEST(LensBlur, RadiusZeroChangesNothing) {
    BlurScene scene(40, 30);
    PaintClutter(scene);
    scene.radii.fill(0);
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    EXPECT_LT(LargestDifference(scene.source.pixels, scene.output.pixels), 1e-6);
}

TEST(LensBlur, APointBecomesADiscOfTheSameEnergy) {
    const std::tuple<double, int, double> kCases[] = {{1, 9, 0.13628}, {4, 69, 0.015816}};
    for (const auto& [radius, litPixels, centre] : kCases) {
        BlurScene scene(31, 31);
        // The disc around the centre reaches at most from 11 to 19, well inside the picture, so no
        // energy is lost over the edges and the reds must still add up to 1.
        scene.source.At(15, 15) = kRed;
        scene.radii.fill(radius);
        ASSERT_EQ(scene.Render(4), DofStatus::Ok);

        int lit = 0;
        double sum = 0;
        for (const Color& pixel : scene.output.pixels) {
            lit += pixel.red > 1e-6;
            sum += pixel.red;
        }
        EXPECT_EQ(lit, litPixels);
        EXPECT_NEAR(scene.output.At(15, 15).red, centre, centre * 1e-4);
        EXPECT_NEAR(sum, 1, 1e-4);
    }
}

TEST(LensBlur, OnlyTheNearObjectSpreadsOverTheOther) {
    BlurScene scene(64, 24);
    scene.source.Paint([](int x, int) { return x < 32 ? kRed : kBlue; });
    scene.depth.Paint([](int x, int) { return x < 32 ? 1.0f : 0.0f; });

    // Greater depth is nearer. The front radius belongs to level 0, the blue half, so at first
    // only the background is blurred, and it must not creep over the sharp red edge.
    scene.radii.front() = 6;
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    EXPECT_LT(Difference(scene.output.At(31, 12), kRed), 1e-4);
    EXPECT_LT(Difference(scene.output.At(32, 12), kBlue), 1e-3);

    // Now the red half has radius 6. Column 34 lies within its reach beyond the edge at 32, and
    // column 40 lies outside it.
    std::swap(scene.radii.front(), scene.radii.back());
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    EXPECT_GT(scene.output.At(34, 12).red, 0.2);
    EXPECT_GT(scene.output.At(29, 12).blue, 0.2) << "the background shows through the thin edge";
    EXPECT_NEAR(scene.output.At(29, 12).alpha, 1, 1e-3);
    EXPECT_LT(Difference(scene.output.At(40, 12), kBlue), 1e-4);

    // Red shows where the blurred object no longer covers its own pixels fully, and green where it
    // spills onto pixels that the background already covers.
    scene.params.viewMode = ViewMode::Coverage;
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    EXPECT_GT(scene.output.At(29, 12).red, 0.2);
    EXPECT_GT(scene.output.At(34, 12).green, 0.2);
}

TEST(LensBlur, TilingDoesNotShow) {
    // The background is gathered in floats, from sums that start at the edge of the tile.
    constexpr float kRounding = 1.0f / 255;
    BlurScene scene(200, 150);
    PaintClutter(scene);
    ASSERT_EQ(scene.Render(1), DofStatus::Ok);
    // Copied, because the next render overwrites the output.
    const std::vector<Color> whole = scene.output.pixels;

    ASSERT_EQ(scene.Render(12), DofStatus::Ok);
    EXPECT_EQ(scene.tileCount, 12);
    EXPECT_LT(LargestDifference(whole, scene.output.pixels), kRounding);

    RationedMemory memory;
    // One thread alone would not ask for many tiles; the cap makes the filter cut the picture up
    // until its blocks fit.
    memory.cap = 700'000;
    // Wipes the earlier result, so that a tile left unrendered cannot pass the comparison with old
    // pixels.
    scene.output.Paint([](int, int) { return kBlack; });
    ASSERT_EQ(scene.Render(1, &memory), DofStatus::Ok);
    EXPECT_GT(scene.tileCount, 1);
    EXPECT_EQ(memory.held, 0);
    EXPECT_LT(LargestDifference(whole, scene.output.pixels), kRounding);
}

TEST(LensBlur, APictureThatItsBlurSpansIsOneTileOfItsOwnSize) {
    // Padded by the whole radius, each of eight tiles would take a gigabyte.
    BlurScene scene(16, 16);
    scene.source.Paint([](int x, int) { return x < 8 ? kRed : kBlue; });
    // The depth is 0 throughout, so this radius applies to the whole picture.
    scene.radii[0] = 2000;
    RationedMemory memory;
    // The render can only succeed under this cap if the margins are cut to the size of the
    // picture.
    memory.cap = 1'000'000;
    ASSERT_EQ(scene.Render(8, &memory), DofStatus::Ok);
    EXPECT_EQ(scene.tileCount, 1);
    for (const Color& pixel : scene.output.pixels) {
        ASSERT_NEAR(pixel.alpha, 1, 1e-3);
        ASSERT_NEAR(pixel.red, pixel.blue, 0.1);
    }
}

TEST(LensBlur, RunningOutOfMemoryAnywhereFailsAndLeaksNothing) {
    BlurScene scene(16, 16);
    // Each round lets one more allocation succeed, so the failure moves on to a later point. The
    // upper bound relies on a render asking for at least 16 blocks; should it ever need fewer, the
    // last rounds would succeed and the test would fail.
    for (int grants = 0; grants < 16; ++grants) {
        RationedMemory memory;
        memory.grantsLeft = grants;
        EXPECT_EQ(scene.Render(2, &memory), DofStatus::Error) << grants;
        EXPECT_EQ(memory.held, 0) << grants;
    }
}

TEST(LensBlur, AStopThatOnlyAWorkerSeesIsReported) {
    struct StopWorkers : RationedMemory {
        // A worker's first call records that it was asked and demands the stop. The calling thread
        // itself never asks for one, so Aborted can only come from a worker.
        bool ContinueRender(int32_t, int32_t total) override {
            if (std::this_thread::get_id() != caller) {
                seen = true;
                return false;
            }
            // Inside the tiles the caller waits for a worker, as it might otherwise finish them
            // alone. It does not wait where the total is 1, when no worker may be running. With a
            // single thread this loop would never end.
            const bool inTile = total > 1;
            while (inTile && !seen) std::this_thread::yield();
            return true;
        }

        std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> seen = false;
    } callbacks;
    EXPECT_EQ(BlurScene(32, 32).Render(2, &callbacks), DofStatus::Aborted);
    EXPECT_EQ(callbacks.held, 0);
}

TEST(LensBlur, ValuesThatAreNotFiniteStayLocal) {
    BlurScene scene(40, 12);
    // The radius is the same at every level, so it does not matter which level a NAN depth is
    // given.
    scene.radii.fill(2);
    scene.source.At(5, 5) = {1, kInfinity, NAN, 0};
    scene.depth.Paint([](int, int) { return NAN; });
    ASSERT_EQ(scene.Render(1), DofStatus::Ok);
    // Comparing the output with itself finds values that are not finite: inf - inf and NAN - NAN
    // are NAN, which LargestDifference turns into infinity.
    EXPECT_LT(LargestDifference(scene.output.pixels, scene.output.pixels), kInfinity);
    // The infinite red has become a large but finite value that spreads to its neighbours.
    EXPECT_GT(scene.output.At(6, 5).red, 100);
    EXPECT_LT(Difference(scene.output.At(30, 5), kBlack), 0.01);
}

TEST(LensBlur, ChannelsBeyondTheirRangeStayWithinTheTables) {
    BlurScene<uint16_t> scene(12, 6);
    // 65535 and 40000 both exceed the full value of a 16-bit channel, 32768, and must come out as
    // exactly that.
    scene.source.Paint([](int, int) { return Argb<uint16_t>{65535, 65535, 40000, 0}; });
    scene.radii.fill(1);
    scene.params.linearLight = true;
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    for (const Argb<uint16_t>& pixel : scene.output.pixels) {
        ASSERT_EQ(pixel, (Argb<uint16_t>{32768, 32768, 32768, 0}));
    }
}

TEST(LensBlur, RefusesSenselessRadiiAndScales) {
    const std::pair<double, double> kCases[] = {{-0.5, 1},  {NAN, 1}, {kInfinity, 1}, {1e9, 1},
                                                {20000, 1}, {1, 0},   {1, -1},        {1, NAN}};
    for (const auto& [radius, scale] : kCases) {
        BlurScene scene(8, 8);
        // No pixel has level 77, since the depth is 0 throughout; a bad radius is refused even
        // when nothing uses it. The scale cases have a valid radius, so there only the scale can
        // be at fault.
        scene.radii[77] = radius;
        scene.params.scaleY = scale;
        EXPECT_EQ(scene.Render(), DofStatus::Error) << radius << " " << scale;
    }
}

TEST(LensBlur, EdgeModesDecideWhatSpreadsInFromOutside) {
    const std::pair<EdgeMode, Color> kCases[] = {{EdgeMode::None, kBlack},
                                                 {EdgeMode::Mirror, kBlack},
                                                 {EdgeMode::Repeat, kRed},
                                                 {EdgeMode::Skip, kBlue}};
    for (const auto& [mode, outside] : kCases) {
        BlurScene scene(24, 8);
        // The two ends differ in colour, so pixel 0 shows where its outside came from: Repeat
        // brings in red from the far end, Mirror the black beside it, and Skip takes the edge
        // colour.
        scene.source.Paint([](int x, int) { return x < 12 ? kBlack : kRed; });
        scene.radii.fill(3);
        scene.params.edgeX = mode;
        scene.params.edgeColor = kBlue;
        ASSERT_EQ(scene.Render(), DofStatus::Ok);
        // About 0.41 of the footprints that reach column 0 lie beyond the edge. It is less than
        // half because the column itself is inside.
        EXPECT_NEAR(scene.output.At(0, 4).red, 0.41 * outside.red, 0.02) << int(mode);
        EXPECT_NEAR(scene.output.At(0, 4).blue, 0.41 * outside.blue, 0.02) << int(mode);
    }
}

TEST(LensBlur, SelectedHighlightsOutshineTheirShare) {
    BlurScene scene(31, 31);
    scene.source.At(15, 15) = kWhite;
    scene.radii.fill(4);
    scene.params.highlightAmount = 30;
    scene.params.selection = {.enabled = true,
                              .hue = {.falloff = 0},
                              .saturation = {.falloff = 0},
                              .lightness = {.low = 0.5}};
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    // The weight of one pixel in a disc of radius 4, as in the energy test above. With the
    // highlight the result is 0.0158 + 0.9842 * 30 * 0.0158 = 0.483, about thirty times the plain
    // share.
    constexpr double kShare = 0.015816;
    EXPECT_NEAR(scene.output.At(17, 15).red, kShare + (1 - kShare) * 30 * kShare, 1e-3);
    EXPECT_LT(Difference(scene.output.At(25, 15), kBlack), 1e-4);
}

TEST(LensBlur, AnAperturePictureMayHaveEmptyRows) {
    OwnedArray<Color> twoBars(32, 32);
    // Only the top and bottom eighths are open, so the point becomes two bars near 7 rows above
    // and below it, with nothing between.
    twoBars.Paint([](int, int y) { return y < 4 || y >= 28 ? kWhite : kBlack; });
    BlurScene scene(41, 41);
    scene.source.At(20, 20) = kRed;
    scene.radii.fill(7);
    scene.inputs.apertureImage = twoBars;
    ASSERT_EQ(scene.Render(), DofStatus::Ok);
    EXPECT_GT(scene.output.At(20, 13).red, 0.001);
    EXPECT_GT(scene.output.At(20, 27).red, 0.001);
    EXPECT_NEAR(scene.output.At(20, 20).red, 0, 1e-6);

    // The scene refers to these pixels, so repainting them changes its aperture. One that lets no
    // light through must still not fail.
    twoBars.Paint([](int, int) { return kBlack; });
    EXPECT_EQ(scene.Render(), DofStatus::Ok);
}

TEST(LensBlur, LeavesPicturesOfTheBokeh) {
    const std::map<std::string, ApertureShape> kShapes = {
        {"round", {}}, {"hexagon", {.roundness = 0.1, .bladeCount = 6, .bias = 0.6}}};
    for (const auto& [name, shape] : kShapes) {
        BlurScene scene(480, 270);
        const auto inDisc = [](int x, int y, int cx) { return std::hypot(x - cx, y - 170) < 70; };
        // The discs overlap. The one at 310 is tested first here and in the colours below, so the
        // near disc wins in both.
        scene.depth.Paint([&](int x, int y) {
            return inDisc(x, y, 310) ? 1.0f : inDisc(x, y, 200) ? 0.5f : 0.0f;
        });
        scene.source.Paint([&](int x, int y) {
            if (inDisc(x, y, 310)) return kRed;
            if (inDisc(x, y, 200)) return (x / 8 + y / 8) % 2 ? kWhite : kBlue;
            // Scattered points far brighter than white, which the blur turns into visible shapes
            // of the aperture.
            return (x * 31 + y * y * 17) % 2503 == 0 ? Color{1, 400, 300, 120} : kBlack;
        });
        // Without a table of radii, the filter works them out from blurAmount and focusLevel.
        scene.params.blurRadii = nullptr;
        scene.params.blurAmount = 32;
        // Depth 0.5 falls on level 127 (0.5 * 255 = 127.5), so the checkered disc is in focus. The
        // pixel checked below lies in it, beyond the reach of the near disc's blur.
        scene.params.focusLevel = 127;
        scene.params.aperture = shape;
        ASSERT_EQ(scene.Render(), DofStatus::Ok);
        EXPECT_LT(Difference(scene.output.At(170, 170), scene.source.At(170, 170)), 1e-4);
        scene.Save("bokeh-" + name + ".png");
    }
}

// Blurs one-pixel stripes through the public entry, with Channel as the pixel type and Sample as
// the depth type. The enum values passed must match these two types, since the image carries
// untyped pointers.
template <typename Channel, typename Sample>
void CheckEntry(DofPixelType pixelType, DofDepthType depthType) {
    constexpr auto kMax = Channel(kChannelMax<Channel>);
    OwnedArray<Argb<Channel>> source(20, 6), output(20, 6);
    source.Paint([&](int x, int) { return Argb<Channel>{kMax, x % 2 ? kMax : Channel(), 0, 0}; });
    OwnedArray<Sample> depth(20, 6, 1);
    std::array<double, kDepthLevelCount> radii{};
    // The depth is 1 throughout, so only the last level's radius counts.
    radii.back() = 4;
    DepthOfFieldImage image{20,
                            6,
                            pixelType,
                            source.data,
                            output.data,
                            int(source.rowBytes),
                            int(output.rowBytes),
                            false,
                            false,
                            depthType,
                            depth.data,
                            int(depth.rowBytes),
                            radii.data()};

    RiveZeroCallbacks callbacks;
    for (const bool linear : {false, true}) {
        ASSERT_EQ(DepthOfFieldRender(image, {.linearLight = linear}, &callbacks), DofStatus::Ok);
        // Half of the columns are lit, so a plain average gives 0.5. Averaged in linear light and
        // converted back, the same half comes out brighter, at about 0.705.
        EXPECT_NEAR(output.At(10, 3).red / double(kMax), linear ? 0.705 : 0.5, 0.03);
        EXPECT_NEAR(output.At(10, 3).alpha, kMax, 1e-4);
    }
    ASSERT_EQ(DepthOfFieldRender(image, {}, nullptr), DofStatus::Ok);
    // With an unknown depth type the source is passed through unchanged. The output still held a
    // blurred picture, so equality proves that it was written.
    image.depthType = DofDepthType(2);
    EXPECT_EQ(DepthOfFieldRender(image, {}, &callbacks), DofStatus::Ok);
    EXPECT_TRUE(output.pixels == source.pixels);
}

TEST(DepthOfFieldRender, ServesEveryPixelAndDepthType) {
    CheckEntry<uint8_t, float>(DofPixelType::Argb8, DofDepthType::Float);
    CheckEntry<uint16_t, double>(DofPixelType::Argb16, DofDepthType::Double);
    CheckEntry<float, double>(DofPixelType::ArgbFloat, DofDepthType::Double);
    EXPECT_EQ(DepthOfFieldRender({}, {}, nullptr), DofStatus::Ok);
}

}  // namespace
}  // namespace voxtrel::dof
