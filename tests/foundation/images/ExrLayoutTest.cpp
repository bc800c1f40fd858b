// An OpenEXR header is weighed by us before the library reads it, wherever a file is opened.

#include "foundation/images/ExrLayout.h"

#include <gtest/gtest.h>

#include <ImfCompression.h>

#include <climits>
#include <cstring>

#include "foundation/images/ExrFile.h"
#include "support/CraftedImages.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

constexpr uint8_t kNoCompression = 0;
constexpr size_t kRoomyFile = 1 << 16;

std::vector<uint8_t> Box(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    std::vector<uint8_t> bytes(16);
    const int32_t corners[] = {minX, minY, maxX, maxY};
    std::memcpy(bytes.data(), corners, sizeof corners);
    return bytes;
}

TEST(ExrLayout, SizesAreWeighedBeforeChunksAreCounted) {
    // Tiles of 1 x 1 over a window that spans all of int32: 2^32 x 2^32 tiles, whose count
    // wrapped to 0.
    const test::ExrAttribute tiles = {"tiles", "tiledesc", {1, 0, 0, 0, 1, 0, 0, 0, 0}};
    const test::ExrAttribute window = {"dataWindow", "box2i",
                                       Box(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX)};
    EXPECT_FALSE(
        ReadExrLayout(test::MakeExrFile(8, 8, kNoCompression, kRoomyFile, {window, tiles})));
    EXPECT_TRUE(ReadExrLayout(test::MakeExrFile(8, 8, kNoCompression, kRoomyFile, {tiles})));
}

TEST(ExrLayout, AcceptsTheCompressionsThatTheLibraryKnows) {
    for (int code = 0; code <= Imf::NUM_COMPRESSION_METHODS; ++code) {
        const auto file = test::MakeExrFile(8, 8, uint8_t(code), kRoomyFile);
        EXPECT_EQ(ReadExrLayout(file).has_value(), code < Imf::NUM_COMPRESSION_METHODS) << code;
    }
}

TEST(ExrLayout, TheSizeOfAFileIsReadThroughTheSameChecks) {
    // 351 bytes whose comments claim 1.5 GB, which the library allocated to read the header.
    const test::TempFolder folder;
    const auto claim =
        test::MakeExrFile(8, 8, kNoCompression, 0, {{"comments", "string", {}, 0x60000000}});
    EXPECT_EQ(ReadExrSize(folder.Write("claim.exr", claim)), std::pair(0, 0));
    const auto sound = test::MakeExrFile(300, 200, kNoCompression, kRoomyFile * 16);
    EXPECT_EQ(ReadExrSize(folder.Write("sound.exr", sound)), std::pair(300, 200));
}

}  // namespace
}  // namespace voxtrel
