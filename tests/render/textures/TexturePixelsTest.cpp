/*
 * Checks the arithmetic on texture pixels with small inputs whose results can be worked out by
 * hand: halving to a limit, mip levels, normals from heights and a table of samples. The functions
 * under test work in place on four-channel buffers, so the tests size those buffers beforehand.
 * Halving is also done row by row in a separate class, and both ways have to agree exactly.
 */
#include "render/textures/TexturePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/image/ImageLimits.h"
#include "platform/image/ImageReducer.h"
#include "render/textures/SampleTable.h"

namespace voxtrel {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Greys(std::initializer_list<uint8_t> values) {
    Bytes pixels;
    for (const uint8_t value : values) pixels.insert(pixels.end(), 4, value);
    return pixels;
}

TEST(TexturePixels, ReductionStopsAtTheLimitOrAtANarrowSide) {
    // Halving rounds down, 1001 to 500. It also ends at a narrow side, even above the limit: 4096
    // x 300 goes through 2048 x 150 to 1024 x 75 and stops there, while a height of 100 is not
    // halved at all.
    const struct {
        TextureSize size;
        int limit;
        TextureSize expected;
    } cases[] = {
        {{512, 512}, 512, {512, 512}},
        {{1001, 801}, 512, {500, 400}},
        {{4096, 100}, 512, {4096, 100}},
        {{4096, 300}, 512, {1024, 75}},
    };
    for (const auto& c : cases) {
        Bytes pixels(c.size.ChannelCount());
        EXPECT_EQ(ReduceToLimit(pixels.data(), c.size, c.limit), c.expected) << c.size.width;
    }
}

/// Whatever its rows, a picture that a decoder reduces as they come is the one reduced in place.
template <class T>
void ExpectReducedAlike(TextureSize size, int limit) {
    std::vector<T> whole(size.ChannelCount());
    // A scattered but repeatable pattern below 251, which fits a byte and is exact in a float, so
    // the results can be compared for equality.
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = T((i * 2654435761u >> 7) % 251);
    platform::ImageReducer<T> reducer(size.width, size.height,
                                      platform::CountHalvings(size.width, size.height, limit));
    // The last rows may not be needed: 801 rows halved twice give 200, which use up 800.
    for (int y = 0; y < size.height && !reducer.IsFull(); ++y) {
        const auto row = whole.begin() + ptrdiff_t(y) * size.width * 4;
        std::copy_n(row, size_t(size.width) * 4, reducer.Row().begin());
        reducer.AddRow();
    }
    // Overwrites `whole`, so the reducer must have had its rows before this.
    const TextureSize fitted = ReduceToLimit(whole.data(), size, limit);
    ASSERT_EQ((TextureSize{reducer.Width(), reducer.Height()}), fitted) << size.width;
    whole.resize(fitted.ChannelCount());
    EXPECT_EQ(reducer.Take(), whole) << size.width << " x " << size.height << " to " << limit;
}

TEST(TexturePixels, ReducingRowByRowMatchesReducingInPlace) {
    const std::pair<TextureSize, int> cases[] = {
        {{300, 200}, 512},  {{1001, 801}, 256}, {{1031, 517}, 129},
        {{2049, 300}, 128}, {{4096, 100}, 512},
    };
    for (const auto& [size, limit] : cases) {
        ExpectReducedAlike<uint8_t>(size, limit);
        ExpectReducedAlike<float>(size, limit);
    }
}

TEST(TexturePixels, MipLevelsRoundUpAndDropOddEdges) {
    Bytes pixels = Greys({0, 1, 10, 20, 99, 0, 0, 30, 41, 99});
    Bytes levels(GetMipChainLength({5, 2}) - pixels.size());
    // The blocks sum to 1 and 101, and their quarters 0.25 and 25.25 round up to 1 and 26. The
    // fifth column, 99, is dropped.
    EXPECT_EQ(BuildMipChain8(pixels.data(), levels.data(), {5, 2}), 1);
    EXPECT_EQ(levels, Greys({1, 26}));
}

TEST(TexturePixels, NormalsLeanAwayFromHigherGround) {
    Bytes flat = Greys({77, 77});
    HeightToNormal8(flat.data(), {2, 1});
    EXPECT_EQ(flat, (Bytes{255, 127, 255, 127, 255, 127, 255, 127}));

    // A step of 32 / 255 gives a slope of just over 45 degrees.
    Bytes alongX = Greys({0, 32}), alongY = alongX;
    HeightToNormal8(alongX.data(), {2, 1});
    HeightToNormal8(alongY.data(), {1, 2});
    // Alpha holds x and green holds y, with 127 as zero: (37 - 127) / 127 is about -0.71, a lean
    // towards the lower texel.
    EXPECT_EQ(alongX, (Bytes{255, 127, 255, 37, 255, 127, 255, 37}));
    EXPECT_EQ(alongY, (Bytes{255, 37, 255, 127, 255, 37, 255, 127}));
}

TEST(SampleTable, RowsSpreadWithRoughness) {
    const auto table = FillSampleTable();
    const auto z = [&](int row, int column) { return table[row * kSampleTableWidth + column][2]; };
    EXPECT_GT(z(0, 511), 0.98f);
    EXPECT_NEAR(z(5, 1), std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(z(6, 128), 0.0f);
    EXPECT_EQ(z(18, 0), 1.0f);
    EXPECT_EQ(z(18, 511), 0.0f);
}

}  // namespace
}  // namespace voxtrel
