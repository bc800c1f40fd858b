/*
 * Sends small pictures through EXR and PNG files and compares the exact values, then tries a
 * picture too large for the memory limit and PNG data cut short at every length.
 */
#include "foundation/images/ImageFile.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "foundation/images/ExrFile.h"
#include "foundation/images/PngFile.h"
#include "support/CraftedImages.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using testing::ElementsAre;

TEST(ImageFile, FloatPicturesArriveAsClippedRgbaBytes) {
    const test::TempFolder folder;
    FloatImage image(1, 2);
    image.pixels = {2, 0.5f, -1, 1, 0, 0, 1, 1};
    ASSERT_TRUE(SaveExr(folder.Path("a.EXR"), image));
    ASSERT_TRUE(SavePng(folder.Path("a.png"), image));

    // The EXR keeps the floats unclipped, and is found although the case of its extension differs.
    EXPECT_EQ(LoadExr(folder.Path("a.exr")).pixels, image.pixels);
    EXPECT_EQ(ReadExrSize(folder.Path("a.exr")), std::pair(1, 2));
    EXPECT_EQ(ReadExrSize(folder.Path("a.png")), std::pair(0, 0));
    // Clipping to bytes happens on loading here and truncates: 0.5 * 255 = 127.5 gives 127. The
    // PNG below was rounded on saving, hence 128.
    EXPECT_THAT(LoadImageFile(folder.Path("a.EXR")).pixels,
                ElementsAre(255, 127, 0, 255, 0, 0, 255, 255));
    EXPECT_THAT(LoadImageFile(folder.Path("a.png")).pixels,
                ElementsAre(255, 128, 0, 255, 0, 0, 255, 255));
    // A missing .hdr gives a blank pixel, while a missing .png gives an empty bitmap.
    EXPECT_EQ(LoadImageFile(folder.Path("missing.hdr")), CreateBlankBitmap(1, 1));
    EXPECT_TRUE(LoadImageFile(folder.Path("missing.png")).IsEmpty());
}

TEST(ImageFile, AThumbnailTakesLittleMoreThanItself) {
    // A gigabyte of pixels, of which a thumbnail decodes 256 x 256.
    const test::TempFolder folder;
    const std::string path = folder.Write("huge.png", test::MakeBlackPng(16384, 16384));
    setenv("VOXTREL_IMAGE_MEMORY_MB", "16", /*overwrite=*/1);
    const Bitmap thumbnail = LoadImageFileCopy(path, 128, 64);
    const Bitmap whole = LoadImageFile(path);
    // The limit belongs to the whole process and would otherwise reach later tests.
    unsetenv("VOXTREL_IMAGE_MEMORY_MB");
    EXPECT_EQ(thumbnail.width, 128);
    EXPECT_EQ(thumbnail.height, 64);
    EXPECT_TRUE(whole.IsEmpty());
}

TEST(PngFile, DecodesWholePicturesOrNothing) {
    Bitmap bitmap(5, 3);
    // The 60 values wrap at 256 but stay distinct, so misplaced bytes show.
    for (size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> bytes = EncodePng(bitmap);
    EXPECT_EQ(DecodePng(bytes), bitmap);
    for (size_t size = 0; size < bytes.size(); ++size) {
        const Bitmap cut = DecodePng(std::span(bytes).first(size));
        // A cut that spares all the pixel data may still give the picture, but never part of it.
        EXPECT_TRUE(cut.IsEmpty() || cut == bitmap) << size;
    }
}

}  // namespace
}  // namespace voxtrel
