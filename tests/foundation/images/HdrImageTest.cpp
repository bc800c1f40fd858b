/*
 * Builds Radiance pictures in memory from a resolution line and raw scanline bytes, decodes them
 * and compares the resulting floats. The cases share one rule: once the first scanline is whole
 * the picture loads, and rows lost after it stay black, while without that scanline decoding fails
 * and leaves the image empty. Claims that the bytes or the budget cannot carry are refused as
 * well. One test goes through a file on disk, since a cut during reading must fail where an
 * equally short file loads.
 */
#include "foundation/images/HdrImage.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CutFiles.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes MakeFile(const std::string& resolution, const Bytes& scanlines) {
    const std::string header = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n" + resolution + "\n";
    Bytes file(header.begin(), header.end());
    file.insert(file.end(), scanlines.begin(), scanlines.end());
    return file;
}

// Pixels are four floats, so every fourth one is a red. With the exponent byte 136 the scale is 1,
// and a red equals its byte in the file.
std::vector<float> GetReds(const HdrImage& image) {
    std::vector<float> reds;
    for (size_t i = 0; i < image.pixels.size(); i += 4) reds.push_back(image.pixels[i]);
    return reds;
}

TEST(HdrImage, ConvertsAPixel) {
    HdrImage image;
    // Exponent 129 scales by 2^(129 - 136) = 1/128, so 128 gives 1 and 64 gives 0.5; the fourth
    // channel is filled with 1.
    ASSERT_TRUE(image.Decode(MakeFile("-Y 1 +X 1", {128, 64, 0, 129})));
    EXPECT_EQ(image.pixels, (std::vector<float>{1, 0.5f, 0, 1}));
}

TEST(HdrImage, ReadsBothEncodingsUpToTheFirstBadScanline) {
    // In the adaptive row, 2, 2, 0, 8 announces a width of 8; then 2, 1, 2 is two literal bytes
    // and 134, 3 is 134 - 128 = 6 threes. In the old encoding 1, 1, 1, n repeats the previous
    // pixel n times.
    const struct {
        const char* name;
        const char* resolution;
        Bytes scanlines;
        std::vector<float> reds;
    } cases[] = {
        {"adaptive",
         "-Y 1 +X 8",
         {2, 2, 0, 8, 2, 1, 2, 134, 3, 136, 0, 136, 0, 136, 136},
         {1, 2, 3, 3, 3, 3, 3, 3}},
        {"old repeat", "-Y 1 +X 4", {5, 0, 0, 136, 1, 1, 1, 2, 6, 0, 0, 136}, {5, 5, 5, 6}},
        {"old, starting with 2", "-Y 1 +X 8", {2, 3, 0, 136, 1, 1, 1, 7}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {"cut off", "-Y 2 +X 1", {5, 0, 0, 136, 6, 0}, {5, 0}},
        {"repeat of nothing", "-Y 2 +X 1", {5, 0, 0, 136, 1, 1, 1, 1}, {5, 0}},
    };
    for (const auto& c : cases) {
        HdrImage image;
        EXPECT_TRUE(image.Decode(MakeFile(c.resolution, c.scanlines))) << c.name;
        EXPECT_EQ(GetReds(image), c.reds) << c.name;
    }
}

TEST(HdrImage, RepeatsInARowCountInHigherBytes) {
    HdrImage image;
    // The second repeat in a row counts in units of 256: 1 + 2 + 1 * 256 = 259 pixels.
    ASSERT_TRUE(image.Decode(MakeFile("-Y 1 +X 259", {5, 0, 0, 136, 1, 1, 1, 2, 1, 1, 1, 1})));
    EXPECT_EQ(GetReds(image), std::vector<float>(259, 5));
}

TEST(HdrImage, RefusesBadResolutions) {
    for (const char* resolution : {"+Y 1 +X 1", "-Y 1", "-Y 1 -X 1", "-Y -1 +X 1", "-Y 1 +X 0",
                                   "-Y 99999999999 +X 1", "-Y 16000 +X 16000"}) {
        HdrImage image;
        EXPECT_FALSE(image.Decode(MakeFile(resolution, {128, 64, 0, 129}))) << resolution;
        EXPECT_TRUE(image.IsEmpty());
    }
}

TEST(HdrImage, RefusesAPictureWithoutOneWholeScanline) {
    const struct {
        const char* name;
        const char* resolution;
        Bytes scanlines;
    } cases[] = {
        {"no scanline", "-Y 1 +X 8", {}},
        {"repeat past the end", "-Y 1 +X 2", {5, 0, 0, 136, 1, 1, 1, 2}},
        {"run past the end", "-Y 1 +X 8", {2, 2, 0, 8, 137, 3}},
        // 256 KiB of damage behind a claim of four gigabytes.
        {"damage", "-Y 16384 +X 16384", Bytes(256 << 10, 1)},
    };
    // The repeat makes 1 + 2 = 3 pixels in a row of 2, and 137 asks for a run of 9 in a row of 8.
    // The damage begins with a repeat that has no pixel before it.
    for (const auto& c : cases) {
        HdrImage image;
        EXPECT_FALSE(image.Decode(MakeFile(c.resolution, c.scanlines))) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
    // Half as many bytes cannot hold the claim, whatever the budget.
    ImageBudget ample(uint64_t{64} << 30);
    // This leaves 8 bytes a row, but even the shortest row of 16384 takes a pixel and two repeats,
    // 12 bytes.
    EXPECT_FALSE(HdrImage().Decode(MakeFile("-Y 16384 +X 16384", Bytes(128 << 10, 1)), ample));
    EXPECT_EQ(ample.Reason(), platform::kClaimPastTheBytes);
}

TEST(HdrImage, LoadsEveryPrefixThatHoldsTheFirstScanline) {
    const Bytes line = {2, 2, 0, 8, 2, 1, 2, 134, 3, 136, 0, 136, 0, 136, 136};
    Bytes scanlines = line;
    scanlines.insert(scanlines.end(), line.begin(), line.end());
    const Bytes file = MakeFile("-Y 2 +X 8", scanlines);
    // Both scanlines are equally long, so taking one off the end leaves the header and the first.
    const size_t firstEnd = file.size() - line.size();
    for (size_t size = 0; size < file.size(); ++size) {
        EXPECT_EQ(HdrImage().Decode(Bytes(file.begin(), file.begin() + size)), size >= firstEnd)
            << size;
    }
}

TEST(HdrImage, RefusesAFileCutWhileItIsRead) {
    // 64 x 64 grey pixels in the old encoding; the cut leaves the header and a few rows.
    const test::TempFolder folder;
    const std::string path =
        folder.Write("sky.hdr", MakeFile("-Y 64 +X 64", Bytes(64 * 64 * 4, 130)));
    HdrImage image;
    {
        const test::CutAfterMapping cut(path, 5000);
        EXPECT_FALSE(image.Load(path));
        EXPECT_TRUE(cut.Happened());
        EXPECT_TRUE(image.IsEmpty());
    }
    // Cut before it is read, it is a short file, whose missing rows are black.
    EXPECT_TRUE(image.Load(path));
    EXPECT_EQ(GetReds(image).back(), 0);
}

TEST(HdrImage, RefusesAPicturePastTheBudget) {
    // 2048 x 2048 in 48 KiB, each scanline one pixel and two repeats.
    Bytes scanlines;
    for (int y = 0; y < 2048; ++y) {
        scanlines.insert(scanlines.end(), {5, 0, 0, 136, 1, 1, 1, 255, 1, 1, 1, 7});
    }
    const Bytes file = MakeFile("-Y 2048 +X 2048", scanlines);
    ImageBudget enough(uint64_t{65} << 20), tooLittle(uint64_t{63} << 20);
    HdrImage image;
    EXPECT_TRUE(image.Decode(file, enough));
    EXPECT_EQ(GetReds(image).back(), 5);
    EXPECT_FALSE(image.Decode(file, tooLittle));
    EXPECT_TRUE(tooLittle.Refused());
    EXPECT_FALSE(enough.Refused());
}

}  // namespace
}  // namespace voxtrel
