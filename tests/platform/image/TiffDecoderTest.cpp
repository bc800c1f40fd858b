/*
 * Writes small TIFF pictures with libtiff, decodes them through DecodeImage and checks the pixels,
 * or the refusal that the ImageBudget records. Colour gives the expected value of each pixel, and
 * MakeTiff stores those same values in the layout that a Storage describes, so one formula serves
 * both the writing and the checking. MakeTiff goes through a file in a TempFolder and hands back
 * its bytes. The tests of refusals then alter such bytes, by SetTag or by overwriting and cutting
 * them, before they decode.
 */
#include "platform/image/TiffDecoder.h"

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/image/ImageCodecs.h"
#include "support/TestFiles.h"

namespace voxtrel::platform {
namespace {

/// How a test picture is stored.
struct Storage {
    // Also the file's name in the test's folder, so cases that share a folder need different names
    // to keep their files apart.
    const char* name;
    uint16_t channels = 3;
    uint16_t bits = 8;
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint16_t compression = COMPRESSION_NONE;
    uint32_t rowsPerStrip = 5;  ///< 0 for tiles of 16 x 16.
    // Written to the file only with 2 or 4 channels; otherwise it has no effect.
    uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    uint16_t format = SAMPLEFORMAT_UINT;
};

/// The colour of a pixel: a ramp across and one down, and alpha that grows across.
std::array<uint8_t, 4> Colour(uint32_t x, uint32_t y) {
    // The casts wrap modulo 256. At a width of 40 the first ramp ends at 117 and nothing wraps; in
    // a picture 600 wide it starts again after x = 85, where it reaches 255.
    return {uint8_t(x * 3), uint8_t(y * 5), 128, uint8_t(255 - x)};
}

/// One sample as `storage` writes it.
void PutSample(std::vector<uint8_t>& row, const Storage& storage, uint8_t value) {
    // Floating samples run from 0 to 1, so 255 is stored as 1.0.
    if (storage.format == SAMPLEFORMAT_IEEEFP) {
        const float sample = value / 255.0f;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&sample);
        row.insert(row.end(), bytes, bytes + sizeof sample);
    } else if (storage.bits == 16) {
        // The same byte twice is value * 257, which spreads 8 bits over the whole range of 16: 128
        // becomes 32896 and 255 becomes 65535.
        row.push_back(value);  // little-endian: the low byte, then the high
        row.push_back(value);
    } else {
        row.push_back(value);
    }
}

std::vector<uint8_t> MakeTiff(const test::TempFolder& folder, const Storage& storage,
                              uint32_t width, uint32_t height) {
    const std::string path = folder.Path(std::string(storage.name) + ".tif");
    // The mode names no byte order, so libtiff writes in the machine's own; SetTag counts on that
    // being little-endian.
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, storage.channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, storage.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, storage.format);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, storage.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, storage.compression);
    // A channel beyond those of the colour model has to be declared, along with whether the
    // colours are already multiplied by it.
    if (storage.channels == 2 || storage.channels == 4) {
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &storage.extra);
    }
    std::vector<uint16_t> palette[3];
    if (storage.photometric == PHOTOMETRIC_PALETTE) {
        // Index i is the colour of the pixel (i, i).
        for (uint32_t i = 0; i < 256; ++i) {
            const auto colour = Colour(i, i);
            // Colour maps hold 16 bits an entry, hence the 257: 255 becomes 65535.
            for (int c = 0; c < 3; ++c) palette[c].push_back(uint16_t(colour[c] * 257));
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, palette[0].data(), palette[1].data(),
                     palette[2].data());
    }
    // Gives `count` pixels of row y from `left` on. It may run past the picture's width, as the
    // last tile of a row does, because Colour is defined for every x.
    const auto row = [&](uint32_t y, uint32_t left, uint32_t count) {
        std::vector<uint8_t> samples;
        for (uint32_t x = left; x < left + count; ++x) {
            const auto colour = Colour(x, y);
            // A palette picture stores the diagonal's index; alpha that is associated is
            // premultiplied.
            if (storage.photometric == PHOTOMETRIC_PALETTE) {
                samples.push_back(uint8_t(x));
                continue;
            }
            const bool premultiplied =
                storage.channels == 4 && storage.extra == EXTRASAMPLE_ASSOCALPHA;
            const int colours = storage.channels >= 3 ? 3 : 1;
            for (int c = 0; c < colours; ++c) {
                // Adding 127 rounds the division to the nearest. At x = 39, red is 117 and alpha
                // 216: (25272 + 127) / 255 stores 99.
                PutSample(samples, storage,
                          premultiplied ? uint8_t((colour[c] * colour[3] + 127) / 255) : colour[c]);
            }
            if (storage.channels == 2 || storage.channels == 4)
                PutSample(samples, storage, colour[3]);
        }
        return samples;
    };
    if (storage.rowsPerStrip == 0) {
        constexpr uint32_t kTile = 16;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
        for (uint32_t top = 0; top < height; top += kTile) {
            for (uint32_t left = 0; left < width; left += kTile) {
                std::vector<uint8_t> tile;
                for (uint32_t y = top; y < top + kTile; ++y) {
                    // Tiles are stored whole, so rows below the picture repeat its last one. With
                    // a height of 27, the tiles that start at row 16 reach row 31, and rows 27 to
                    // 31 are copies of row 26.
                    std::vector<uint8_t> samples = row(std::min(y, height - 1), left, kTile);
                    tile.insert(tile.end(), samples.begin(), samples.end());
                }
                TIFFWriteTile(tiff, tile.data(), left, top, 0, 0);
            }
        }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, storage.rowsPerStrip);
        for (uint32_t y = 0; y < height; ++y) {
            std::vector<uint8_t> samples = row(y, 0, width);
            TIFFWriteScanline(tiff, samples.data(), y, 0);
        }
    }
    // Closing writes out the directory, so the file can be read back only after this.
    TIFFClose(tiff);
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(TiffDecoder, EveryStorageGivesTheSameRgba) {
    // Scanlines, strips and tiles, whose last ones are cut by the picture's edge.
    const Storage storages[] = {
        {"grey", 1, 8, PHOTOMETRIC_MINISBLACK},
        {"grey and alpha", 2, 8, PHOTOMETRIC_MINISBLACK},
        {"rgb", 3},
        {"rgb in one strip of lzw", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, 1 << 20},
        {"rgba", 4},
        {"rgba premultiplied", 4, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, 5, EXTRASAMPLE_ASSOCALPHA},
        {"rgb of 16 bits", 3, 16},
        {"rgb in tiles of deflate", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, 0},
        {"palette", 1, 8, PHOTOMETRIC_PALETTE},
        {"floats", 3, 32, PHOTOMETRIC_RGB, COMPRESSION_NONE, 5, 0, SAMPLEFORMAT_IEEEFP},
    };
    const test::TempFolder folder;
    // At 5 rows a strip, 27 rows make five full strips and one of 2. Tiles of 16 make three
    // columns, the last 8 pixels wide, and two rows, the last 11 high.
    constexpr uint32_t kWidth = 40, kHeight = 27;
    for (const Storage& storage : storages) {
        const std::vector<uint8_t> tiff = MakeTiff(folder, storage, kWidth, kHeight);
        ASSERT_TRUE(IsTiff(tiff)) << storage.name;
        ImageBudget budget;
        const Bitmap bitmap = DecodeImage(tiff, budget);
        // The sizes are asserted first because the loops below read pixels up to them.
        ASSERT_EQ(bitmap.width, int(kWidth)) << storage.name << ": " << budget.Reason();
        ASSERT_EQ(bitmap.height, int(kHeight)) << storage.name;
        const bool grey = storage.photometric == PHOTOMETRIC_MINISBLACK;
        const bool alpha = storage.channels == 2 || storage.channels == 4;
        // Premultiplied alpha loses a little of the colour where it is faint.
        const int tolerance = storage.extra == EXTRASAMPLE_ASSOCALPHA ? 3 : 1;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const bool diagonal = storage.photometric == PHOTOMETRIC_PALETTE;
                const auto expected = diagonal ? Colour(x, x) : Colour(x, y);
                const uint8_t* pixel = bitmap.Pixel(int(x), int(y));
                for (int c = 0; c < 3; ++c) {
                    // A grey picture stores only the ramp across, so all three of its decoded
                    // channels are held to that one value.
                    ASSERT_NEAR(pixel[c], grey ? expected[0] : expected[c], tolerance)
                        << storage.name << " at " << x << ", " << y << " channel " << c;
                }
                // Alpha is compared exactly, even when premultiplied, since only the colours are
                // scaled by it.
                ASSERT_EQ(pixel[3], alpha ? expected[3] : 255) << storage.name;
            }
        }
    }
}

TEST(TiffDecoder, KeepsOnlyTheReducedPictureAndOneBand) {
    const test::TempFolder folder;
    const struct {
        Storage storage;
        bool fits;
    } cases[] = {
        {{"strips", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, 8}, true},
        {{"tiles", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, 0}, true},
        // Decoded as RGBA a strip at a time, and this one strip is the whole picture: 1.2 MB of
        // RGBA and 1.8 MB of samples.
        {{"one strip", 3, 16, PHOTOMETRIC_RGB, COMPRESSION_LZW, 1 << 20}, false},
    };
    // 600 x 520 kept at 150 x 130: 78 KB, beside a band of rows.
    constexpr uint64_t kBudget = 1 << 20;
    for (const auto& [storage, fits] : cases) {
        // A kept side of 150 divides 600 x 520 by 4.
        ImageBudget budget(kBudget, 150);
        const Bitmap bitmap = DecodeImage(MakeTiff(folder, storage, 600, 520), budget);
        if (!fits) {
            EXPECT_TRUE(bitmap.IsEmpty());
            // The picture's RGBA is 1,248,000 bytes and its samples 1,872,000. Together with the
            // 78,000 of the reduced picture that is 3,198,000, just above the 3,145,728 compared
            // here; the two large buffers alone would not pass.
            EXPECT_GT(budget.RefusedNeed(), uint64_t{3} << 20);
            continue;
        }
        EXPECT_EQ(bitmap.width, 150) << storage.name << ": " << budget.Reason();
        EXPECT_EQ(bitmap.height, 130) << storage.name;
        // The mean of a 4 x 4 block of the ramp.
        EXPECT_NEAR(bitmap.Pixel(10, 10)[0], uint8_t((40 + 1.5) * 3), 1) << storage.name;
    }
}

/// Sets a tag of the first directory of a little-endian file, which must have it, to a long.
void SetTag(std::vector<uint8_t>& tiff, uint16_t tag, uint32_t value) {
    const auto read16 = [&](size_t at) { return uint16_t(tiff[at] | tiff[at + 1] << 8); };
    uint32_t directory;
    // Bytes 4 to 7 of the header hold the offset of the first directory.
    std::memcpy(&directory, &tiff[4], sizeof directory);
    constexpr size_t kEntryBytes = 12;
    constexpr uint16_t kLong = 4;
    // A directory is a 16-bit count and then its entries. At offset 200 with 10 entries, `at` runs
    // from 202 to 310 and stops at 322.
    for (size_t at = directory + 2; at < directory + 2 + read16(directory) * kEntryBytes;
         at += kEntryBytes) {
        if (read16(at) != tag) continue;
        // An entry holds its tag, its type at byte 2, its count at byte 4 and its value at byte 8.
        // The type changes too, because a tag stored as a short would have only two bytes of the
        // new value read. The count stays, so this suits tags of a single value.
        std::memcpy(&tiff[at + 2], &kLong, sizeof kLong);
        std::memcpy(&tiff[at + 8], &value, sizeof value);
        return;
    }
    ADD_FAILURE() << "no tag " << tag;
}

TEST(TiffDecoder, SaysWhyAPictureIsRefused) {
    const test::TempFolder folder;
    const std::vector<uint8_t> rgb = MakeTiff(folder, {"rgb"}, 8, 8);
    const struct {
        uint16_t tag;
        uint32_t value;
        const char* reason;
    } cases[] = {
        {TIFFTAG_IMAGEWIDTH, 3000000000,
         "its picture of 3000000000 x 8 pixels is longer than the 2147483647 a side that a "
         "picture may have"},
        // Inks of three channels.
        {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED,
         "its kind of TIFF is not read (libtiff: can not handle separated image with "
         "Samples/pixel=3): save it as RGB or grey of 8 or 16 bits a channel"},
    };
    for (const auto& c : cases) {
        // Each case alters a fresh copy, so that only one tag is wrong at a time.
        std::vector<uint8_t> tiff = rgb;
        SetTag(tiff, c.tag, c.value);
        ImageBudget budget;
        EXPECT_TRUE(DecodeImage(tiff, budget).IsEmpty()) << c.tag;
        EXPECT_EQ(budget.Reason(), c.reason);
    }
}

TEST(TiffDecoder, ADamagedFileIsRefusedWithLibtiffsReasonAndNothingPrinted) {
    const test::TempFolder folder;
    std::vector<uint8_t> tiff =
        MakeTiff(folder, {"cut", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, 4}, 64, 64);
    // The strips come first, then the directory that points at them: a strip past the end.
    const std::vector<uint8_t> whole = tiff;
    // The first 8 bytes are the header, left intact so that the file is still recognised as a TIFF
    // and its directory found.
    for (size_t i = 8; i < whole.size() / 2; ++i) tiff[i] = 0xFF;
    // Libtiff's default handlers print errors and warnings to stderr, so the capture has to
    // surround the decoding.
    testing::internal::CaptureStderr();
    ImageBudget budget;
    const Bitmap bitmap = DecodeImage(tiff, budget);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Either outcome is accepted for overwritten strips; a reason is required only when no picture
    // comes back.
    if (bitmap.IsEmpty()) {
        EXPECT_TRUE(budget.Reason().starts_with("it cannot be decoded: ")) << budget.Reason();
    }
    ImageBudget cut;
    // The strips precede the directory, so this cut takes the end of what describes the picture
    // and must be refused.
    EXPECT_TRUE(DecodeImage(std::span(whole).first(whole.size() - 40), cut).IsEmpty());
}

}  // namespace
}  // namespace voxtrel::platform
