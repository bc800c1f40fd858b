/*
 * Tests the building blocks beneath the blur: folding coordinates at the edges, summed areas,
 * copying between pixel types and building aperture kernels. Expected values are worked out by
 * hand or by a slower direct count. Both kernel builders fill an ApertureKernel, whose rows hold
 * only the columns at which the weight changes, and the last two tests read those steps back.
 */
#include <numbers>

#include "dof/BlurScene.h"
#include "dof/aperture/ImageKernel.h"
#include "dof/filters/CopyImageFilter.h"

namespace voxtrel::dof {
namespace {

TEST(FoldCoordinate, FollowsItsMode) {
    using enum EdgeMode;
    // For a length of 10, Mirror repeats the edge pixel and has a period of 20: 10 gives 9, 15
    // gives 4 and 25 gives 5. Skip leaves 12 as it is.
    const std::tuple<EdgeMode, int, int> kCases[] = {
        {Mirror, -1, 1},  {Mirror, 10, 9}, {Mirror, 25, 5}, {Mirror, 15, 4}, {Repeat, -3, 7},
        {Repeat, -10, 9}, {Repeat, 23, 3}, {Clamp, -5, 0},  {Skip, 12, 12}};
    // Taken by value, because FoldCoordinate writes the folded coordinate into its argument.
    for (auto [mode, coordinate, folded] : kCases) {
        EXPECT_FALSE(FoldCoordinate(coordinate, 10, mode));
        EXPECT_EQ(coordinate, folded);
    }
}

TEST(SummedAreaTable, BoxSumsAgreeWithCounting) {
    const auto fold = [](int c, int n, EdgeMode mode) {
        // Adding 20 * n keeps the left side of % from going negative for the boxes below. With n =
        // 5, column 7 has phase 7, which Repeat folds to 2 and Mirror to min(7, 2) = 2.
        const int phase = (c + 20 * n) % (2 * n);
        return mode == EdgeMode::Clamp    ? std::clamp(c, 0, n - 1)
               : mode == EdgeMode::Repeat ? phase % n
               : mode == EdgeMode::Mirror ? std::min(phase, 2 * n - 1 - phase)
                                          : c;
    };
    OwnedArray<uint8_t> picture(5, 3);
    picture.Paint([](int x, int y) { return uint8_t(1 + x * x + 40 * y); });
    const VuzavovadiHost host;
    for (EdgeMode mode : {EdgeMode::Clamp, EdgeMode::Mirror, EdgeMode::Repeat, EdgeMode::Skip}) {
        SummedAreaTable<uint8_t> table(picture, mode, mode);
        ASSERT_EQ(table.Build(host), DofStatus::Ok);
        // The boxes exclude their left and top bounds and include the right and bottom: the first
        // covers columns 1 to 3 and rows 0 to 1. The others reach beyond the picture, the second
        // by more than its own size.
        for (const Rectangle box : {Rectangle{0, 3, -1, 1}, {-14, 17, -8, 9}, {-9, -3, 3, 7}}) {
            double expected = 0;
            for (int y = box.top + 1; y <= box.bottom; ++y) {
                for (int x = box.left + 1; x <= box.right; ++x) {
                    const int column = fold(x, 5, mode), row = fold(y, 3, mode);
                    // Skip leaves outside coordinates unfolded, so this check drops them from the
                    // sum.
                    if (picture.Contains(column, row)) expected += picture.At(column, row);
                }
            }
            EXPECT_EQ(table.BoxSum(box.left, box.right, box.top, box.bottom), expected)
                << int(mode);
        }
        // The right bound takes in its own pixel, so the span is 1.25 + 1 - 0.5 = 1.75 columns:
        // half of the 1, the whole 2 and a quarter of the 5.
        EXPECT_NEAR(table.AreaAverage(0.5, 1.25, 0, 0), (0.5 * 1 + 2 + 0.25 * 5) / 1.75, 1e-9);
    }
}

TEST(CopyImageFilter, PremultipliesAndMakesGray) {
    VuzavovadiHost host;
    OwnedArray<Argb<uint8_t>> input(3, 1), color(3, 1);
    input.pixels.assign({{128, 200, 0, 0}, {255, 255, 255, 255}, {255, 0, 255, 0}});
    OwnedArray<uint8_t> gray(3, 1);
    CopyImageFilter<uint8_t, Argb<uint8_t>>{host, input, color, PremultiplyMode::Premultiplied}
        .Render();
    CopyImageFilter<uint8_t, uint8_t>{host, input, gray}.Render();
    // 200 * 128 / 255 = 100.4, cut to 100.
    EXPECT_EQ(color.At(0, 0).red, 100);
    EXPECT_EQ(gray.pixels, (std::vector<uint8_t>{29, 255, 140}));
}

TEST(ImageKernel, StoresTheChangesOfEachRow) {
    OwnedArray<uint8_t> picture(4, 3);
    picture.pixels.assign({0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255});
    const VuzavovadiHost host;
    ApertureKernel kernel;
    ASSERT_EQ(BuildImageKernel(kernel, picture, host), DofStatus::Ok);
    EXPECT_EQ(kernel.firstRow, 0);
    EXPECT_EQ(kernel.lastRow, 1);
    EXPECT_EQ(kernel.sum, 2);
    // Offsets count from row 1 and column 2 of the picture, and the empty top row is left out. The
    // lit columns 1 and 2 become a step up at -1 and a step down at 1, the first column past them.
    EXPECT_TRUE(std::ranges::equal(kernel.Row(0), std::vector<SpanStep>{{1, 1, -1}, {-1, 0, 1}}));
    EXPECT_TRUE(std::ranges::equal(kernel.Row(1), std::vector<SpanStep>{{1, 1, 1}, {-1, 1, 2}}));
}

TEST(PolygonKernel, CoversTheAreaOfItsShape) {
    constexpr double kDisc = std::numbers::pi * 100 * 100;
    // Radius 25 in y squashes the disc to a quarter. 2000 straight blades come close to a circle,
    // and four with corners 100 from the centre make a square of diagonal 200, with area 200 * 200
    // / 2.
    const std::tuple<ApertureShape, double, double> kCases[] = {
        {{}, 100, kDisc},
        {{}, 25, kDisc / 4},
        {{.roundness = 0, .bladeCount = 2000}, 100, kDisc},
        {{.roundness = 0, .rotation = 0.3, .bladeCount = 4}, 100, 2 * 100 * 100},
        {{.bias = 1}, 100, kDisc * 0.75},
        {{.bias = -0.5}, 100, kDisc * 0.625},
    };
    const VuzavovadiHost host;
    for (const auto& [shape, radiusY, area] : kCases) {
        // The kernel is built in this buffer, so the size must be asked for with the same shape
        // and extent, and the buffer must outlive the kernel.
        const auto memory = host.Alloc<std::byte>(KernelBytes(shape, {100, radiusY}));
        ApertureKernel kernel;
        ASSERT_EQ(BuildPolygonKernel(kernel, memory.get(), shape, {100, radiusY}, host),
                  DofStatus::Ok);
        // Recovers the area from the steps alone. A span of weight 1 from column -3 to 4 has steps
        // +1 and -1, and -(1 * -3) - (-1 * 4) = 7, its width.
        double stepped = 0;
        for (int row = kernel.firstRow; row <= kernel.lastRow; ++row) {
            for (const SpanStep& step : kernel.Row(row))
                stepped -= step.weightedDelta * step.column;
        }
        // The drawn shape may miss the ideal area by 4 percent, but its steps must match its own
        // sum far more closely.
        EXPECT_NEAR(kernel.sum, area, area * 0.04);
        EXPECT_NEAR(stepped, kernel.sum, area * 1e-4);
    }
}

}  // namespace
}  // namespace voxtrel::dof
