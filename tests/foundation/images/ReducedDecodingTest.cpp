// Decoders keep only what the caller keeps: a picture larger than that is reduced while it is
// read, to what reducing the whole picture would give.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/images/ExrFile.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/PngFile.h"
#include "platform/image/ImageReducer.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using Bytes = std::vector<uint8_t>;

// Halved twice: 150 x 130, then 75 x 65, whose short side stops it.
constexpr int kWidth = 301, kHeight = 261, kKeptSide = 128, kHalvings = 2;

// The reference result: hands the whole picture to the reducer row by row, with the number of
// halvings fixed rather than derived from a budget.
template <class Image>
Image ReduceWhole(const Image& whole) {
    using Channel = typename decltype(whole.pixels)::value_type;
    platform::ImageReducer<Channel> reducer(whole.width, whole.height, kHalvings);
    const size_t rowLength = size_t(whole.width) * 4;
    for (int y = 0; y < whole.height; ++y) {
        // Each row must be in the reducer's own buffer before AddRow takes it.
        std::copy_n(whole.pixels.begin() + ptrdiff_t(y * rowLength), rowLength,
                    reducer.Row().begin());
        reducer.AddRow();
    }
    return platform::TakeImage<Image>(reducer);
}

// Checks a picture reduced during decoding against the same one reduced afterwards. The size is
// spelled out too, so that an error shared by both paths would still show.
template <class Image>
void ExpectKeptAsReducedWhole(const Image& kept, const Image& whole, const ImageBudget& budget) {
    const Image expected = ReduceWhole(whole);
    EXPECT_EQ(kept.width, 75);
    EXPECT_EQ(kept.height, 65);
    // Exact equality, even for floats: both paths must do the same arithmetic.
    EXPECT_EQ(kept.pixels, expected.pixels);
    // The budget still reports the size in the file, not the kept one.
    EXPECT_EQ(budget.FileWidth(), kWidth);
    EXPECT_EQ(budget.FileHeight(), kHeight);
}

TEST(ReducedDecoding, PngRowsAreHalvedAsTheyCome) {
    std::mt19937 random(7);
    Bitmap picture(kWidth, kHeight);
    for (uint8_t& channel : picture.pixels) channel = uint8_t(random());
    const Bytes png = EncodePng(picture);
    ImageBudget budget(platform::GetImageMemoryBudget(), kKeptSide);
    ExpectKeptAsReducedWhole(DecodePng(png, budget), picture, budget);
}

TEST(ReducedDecoding, RadianceScanlinesAreHalvedAsTheyCome) {
    // Pixels in the old encoding, none of which reads as a repeat or as the start of a run.
    std::mt19937 random(11);
    std::string text =
        "#?RADIANCE\n\n-Y " + std::to_string(kHeight) + " +X " + std::to_string(kWidth) + "\n";
    Bytes file(text.begin(), text.end());
    // Red runs from 3 to 252, so no pixel can begin with the 1 of a repeat or the 2 of a run.
    for (int i = 0; i < kWidth * kHeight; ++i) {
        file.insert(file.end(), {uint8_t(3 + random() % 250), uint8_t(random()), uint8_t(random()),
                                 uint8_t(120 + random() % 16)});
    }
    HdrImage whole, kept;
    ASSERT_TRUE(whole.Decode(file));
    ImageBudget budget(platform::GetImageMemoryBudget(), kKeptSide);
    ASSERT_TRUE(kept.Decode(file, budget));
    // Naming FloatImage makes the helper build its reference as one, where deduction would pick
    // HdrImage.
    ExpectKeptAsReducedWhole<FloatImage>(kept, whole, budget);
}

TEST(ReducedDecoding, ExrStripsAreHalvedAsTheyCome) {
    std::mt19937 random(13);
    std::uniform_real_distribution<float> values(0.0f, 4.0f);
    FloatImage picture(kWidth, kHeight);
    for (float& channel : picture.pixels) channel = values(random);
    const test::TempFolder folder;
    const std::string path = folder.Path("picture.exr");
    ASSERT_TRUE(SaveExr(path, picture));

    ImageBudget budget(platform::GetImageMemoryBudget(), kKeptSide);
    // The reference is the saved file loaded whole, not the picture in memory, so whatever saving
    // does to the values affects both sides alike.
    ExpectKeptAsReducedWhole(LoadExr(path, budget), LoadExr(path), budget);
    EXPECT_EQ(ReadExrSize(path), std::pair(kWidth, kHeight));
}

}  // namespace
}  // namespace voxtrel
