#include "platform/image/JpegDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace voxtrel::platform
