#include "platform/image/JpegDecoder.h"

#include <gtest/gtest.h>

// jpeglib.h uses FILE and size_t without declaring them.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/image/ImageCodecs.h"
#include "support/CraftedImages.h"

namespace voxtrel::platform {
namespace {

/// Coefficients of zero are the grey in the middle.
bool IsOpaqueGrey(const Bitmap& bitmap) {
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        if (bitmap.pixels[i] != (i % 4 == 3 ? 255 : 128)) return false;
    }
    return !bitmap.IsEmpty();
}

TEST(JpegDecoder, RefusesScansPastTheLimitBeforeDecoding) {
    // Each further scan is a few bytes, and a pass over every block of the picture.
    for (const int acScans : {1, kMostJpegScans - 1, kMostJpegScans, 40000}) {
        const std::vector<uint8_t> jpeg = test::MakeManyScanJpeg(64, 48, acScans);
        const int scans = acScans + 1;
        EXPECT_EQ(CountJpegScans(jpeg, kMostJpegScans), std::min(scans, kMostJpegScans + 1));
        ImageBudget budget;
        const Bitmap bitmap = DecodeImage(jpeg, budget);
        if (scans <= kMostJpegScans) {
            EXPECT_TRUE(IsOpaqueGrey(bitmap)) << scans;
            EXPECT_EQ(bitmap.width, 64);
            EXPECT_FALSE(budget.Refused());
        } else {
            EXPECT_TRUE(bitmap.IsEmpty()) << scans;
            EXPECT_EQ(budget.Reason(), "it has more than the 100 scans that a JPEG may have");
        }
    }
}

TEST(JpegDecoder, CountsScansByTheirMarkersAlone) {
    // A marker byte inside the coded data is followed by a zero; one inside a segment is skipped
    // with it. Neither is a scan.
    std::vector<uint8_t> jpeg = test::MakeManyScanJpeg(16, 16, 3);
    const std::vector<uint8_t> comment = {0xFF, 0xFE, 0, 6, 0xFF, 0xDA, 0xFF, 0xDA};
    jpeg.insert(jpeg.begin() + 2, comment.begin(), comment.end());
    EXPECT_EQ(CountJpegScans(jpeg, kMostJpegScans), 4);
    EXPECT_TRUE(IsOpaqueGrey(DecodeImage(jpeg)));
}

TEST(JpegDecoder, DecodesOnlyWhatIsKept) {
    const struct {
        int width, height, keptSide, keptWidth, keptHeight;
    } cases[] = {
        {1000, 600, 0, 1000, 600},    // all of it
        {1000, 600, 256, 250, 150},   // by libjpeg alone
        {4100, 2050, 129, 256, 128},  // by libjpeg, then once more by halving; sides round down
    };
    for (const auto& c : cases) {
        ImageBudget budget(GetImageMemoryBudget(), c.keptSide);
        const Bitmap bitmap = DecodeImage(test::MakeManyScanJpeg(c.width, c.height, 1), budget);
        EXPECT_EQ(bitmap.width, c.keptWidth) << c.width;
        EXPECT_EQ(bitmap.height, c.keptHeight) << c.width;
        EXPECT_TRUE(IsOpaqueGrey(bitmap)) << c.width;
        EXPECT_EQ(budget.FileWidth(), c.width);
    }

    // The coefficients of a progressive picture are weighed whole, whatever is kept.
    const std::vector<uint8_t> large = test::MakeManyScanJpeg(8192, 8192, 1);
    ImageBudget tight(uint64_t{100} << 20, 1024);
    EXPECT_TRUE(DecodeImage(large, tight).IsEmpty());
    EXPECT_GT(tight.RefusedNeed(), uint64_t{128} << 20);
}

struct FlatJpeg {
    int width = 16, height = 16;
    J_COLOR_SPACE space = JCS_RGB;
    std::vector<uint8_t> pixel = {0, 0, 0};
    bool arithmetic = false;
    bool progressive = false;
};

/// A picture of one colour, as an encoder writes it.
std::vector<uint8_t> MakeJpeg(const FlatJpeg& flat) {
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &bytes, &size);
    encoder.image_width = flat.width;
    encoder.image_height = flat.height;
    encoder.input_components = int(flat.pixel.size());
    encoder.in_color_space = flat.space;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 100, TRUE);
    encoder.arith_code = flat.arithmetic;
    if (flat.progressive) jpeg_simple_progression(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < flat.width; ++x)
        row.insert(row.end(), flat.pixel.begin(), flat.pixel.end());
    for (int y = 0; y < flat.height; ++y) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::vector<uint8_t> jpeg(bytes, bytes + size);
    std::free(bytes);
    return jpeg;
}

/// Adobe's programs store CMYK inverted.
std::vector<uint8_t> MakeCmykJpeg(const std::array<uint8_t, 4>& inverted) {
    return MakeJpeg({.space = JCS_CMYK, .pixel = {inverted.begin(), inverted.end()}});
}

// A file that ends inside its coded data is drawn as far as it goes, and the budget says that it
// ends early; one that lacks only the marker after its last block is whole.
TEST(JpegDecoder, SaysThatAFileEndsEarly) {
    for (const bool progressive : {false, true}) {
        const std::vector<uint8_t> whole = MakeJpeg(
            {.width = 256, .height = 256, .pixel = {200, 100, 50}, .progressive = progressive});
        const struct {
            size_t bytes;
            const char* damage;
        } cases[] = {
            {whole.size(), ""},
            {whole.size() - 2, ""},
            {whole.size() * 3 / 4, "its file ends early"},
        };
        for (const auto& [bytes, damage] : cases) {
            ImageBudget budget;
            EXPECT_EQ(DecodeImage(std::span(whole).first(bytes), budget).width, 256) << bytes;
            EXPECT_EQ(budget.Damage(), damage) << progressive << " " << bytes;
        }
    }
}

TEST(JpegDecoder, ArithmeticCodesHoldFarMorePixelsAByte) {
    // A black frame takes a few hundred bytes; Huffman codes take a bit a block.
    for (const bool progressive : {false, true}) {
        const std::vector<uint8_t> jpeg = MakeJpeg(
            {.width = 2048, .height = 2048, .arithmetic = true, .progressive = progressive});
        ASSERT_LT(jpeg.size(), 2048u * 2048 / kMostPixelsPerByte) << progressive;
        ImageBudget budget;
        const Bitmap bitmap = DecodeImage(jpeg, budget);
        EXPECT_FALSE(budget.Refused()) << budget.Reason();
        ASSERT_EQ(bitmap.width, 2048) << progressive;
        EXPECT_EQ(bitmap.height, 2048);
        EXPECT_EQ(bitmap.Pixel(1000, 2000)[0], 0);
        EXPECT_EQ(bitmap.Pixel(1000, 2000)[3], 255);
    }
    // Cut to a few blocks, the Huffman picture claims more than its bytes hold.
    std::vector<uint8_t> huffman = MakeJpeg({.width = 2048, .height = 2048});
    huffman.resize(700);
    ImageBudget budget;
    EXPECT_TRUE(DecodeImage(huffman, budget).IsEmpty());
    EXPECT_EQ(budget.Reason(), kClaimPastTheBytes);
}

/// A black 65500 x 65500 picture of arithmetic codes, as `cjpeg -arithmetic -grayscale` writes it.
constexpr uint8_t kBlackArithmeticJpeg[] = {
    0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06, 0x05, 0x08,
    0x07, 0x07, 0x07, 0x09, 0x09, 0x08, 0x0A, 0x0C, 0x14, 0x0D, 0x0C, 0x0B, 0x0B, 0x0C, 0x19, 0x12,
    0x13, 0x0F, 0x14, 0x1D, 0x1A, 0x1F, 0x1E, 0x1D, 0x1A, 0x1C, 0x1C, 0x20, 0x24, 0x2E, 0x27, 0x20,
    0x22, 0x2C, 0x23, 0x1C, 0x1C, 0x28, 0x37, 0x29, 0x2C, 0x30, 0x31, 0x34, 0x34, 0x34, 0x1F, 0x27,
    0x39, 0x3D, 0x38, 0x32, 0x3C, 0x2E, 0x33, 0x34, 0x32, 0xFF, 0xC9, 0x00, 0x0B, 0x08, 0xFF, 0xDC,
    0xFF, 0xDC, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xCC, 0x00, 0x06, 0x00, 0x10, 0x10, 0x05, 0xFF, 0xDA,
    0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0xFF, 0x00, 0xBF, 0xD1, 0x92, 0x80, 0xFF, 0xD9,
};

TEST(JpegDecoder, WeighsArithmeticCodesByWhatTheyDecodeInto) {
    const std::span<const uint8_t> whole(kBlackArithmeticJpeg);
    // All of it is 16 GB, weighed before a pixel is decoded.
    ImageBudget all(uint64_t{1} << 30);
    EXPECT_TRUE(DecodeImage(whole, all).IsEmpty());
    EXPECT_GE(all.RefusedNeed(), uint64_t{65500} * 65500 * Bitmap::kChannels);

    // A texture keeps 2046 x 2046 of it.
    ImageBudget kept(GetImageMemoryBudget(), 2048);
    const Bitmap bitmap = DecodeImage(whole, kept);
    EXPECT_FALSE(kept.Refused()) << kept.Reason();
    ASSERT_EQ(bitmap.width, 2046);
    EXPECT_EQ(bitmap.height, 2046);
    EXPECT_EQ(kept.FileWidth(), 65500);
    const uint8_t* corner = bitmap.Pixel(2045, 2045);
    EXPECT_EQ(std::vector(corner, corner + 4), (std::vector<uint8_t>{0, 0, 0, 255}));

    // Cut inside its coded data, it is held to the rule of Huffman codes.
    for (const size_t cut : {2, 5}) {
        ImageBudget budget(GetImageMemoryBudget(), 2048);
        EXPECT_TRUE(DecodeImage(whole.first(whole.size() - cut), budget).IsEmpty()) << cut;
        EXPECT_EQ(budget.Reason(), kClaimPastTheBytes) << cut;
    }
}

TEST(JpegDecoder, SaysWhyThePictureCannotBeDecoded) {
    std::vector<uint8_t> jpeg = MakeJpeg({});
    // The frame header's length, in the marker that follows the tables, is past its end.
    const auto frame = std::ranges::search(jpeg, std::array<uint8_t, 2>{0xFF, 0xC0}).begin();
    ASSERT_NE(frame, jpeg.end());
    frame[2] = 0;
    frame[3] = 2;
    ImageBudget budget;
    EXPECT_TRUE(DecodeImage(jpeg, budget).IsEmpty());
    EXPECT_TRUE(budget.Reason().starts_with("it cannot be decoded: ")) << budget.Reason();
}

TEST(JpegDecoder, CmykBecomesRgb) {
    // No black ink, and no cyan, half the magenta and all the yellow: an orange.
    const Bitmap bitmap = DecodeImage(MakeCmykJpeg({255, 128, 0, 255}));
    ASSERT_EQ(bitmap.width, 16);
    const uint8_t* pixel = bitmap.Pixel(7, 7);
    EXPECT_NEAR(pixel[0], 255, 2);
    EXPECT_NEAR(pixel[1], 128, 2);
    EXPECT_NEAR(pixel[2], 0, 2);
    EXPECT_EQ(pixel[3], 255);
}

}  // namespace
}  // namespace voxtrel::platform
