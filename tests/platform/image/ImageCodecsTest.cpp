#include "platform/image/ImageCodecs.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <cstdlib>

#include <filesystem>

#include "platform/image/FontFiles.h"
#include "support/CraftedImages.h"

namespace voxtrel::platform {
namespace {

Q_LOGGING_CATEGORY(kJpegImageIo, "qt.gui.imageio.jpeg")

using Bytes = std::vector<uint8_t>;
using Rgba = std::array<uint8_t, 4>;

void Append(Bytes& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
}

/// An uncompressed Windows bitmap of 8 bits a pixel (grey, the pixels' red in a grey palette), 24
/// or 32, each row padded to 4 bytes; stored bottom row first unless `topRowFirst`.
Bytes MakeBmp(int width, const std::vector<Rgba>& topDown, int bitCount = 24,
              bool topRowFirst = false) {
    const int height = static_cast<int>(topDown.size()) / width;
    const int pixelBytes = bitCount / 8;
    const int rowBytes = (pixelBytes * width + 3) / 4 * 4;
    const int paletteSize = bitCount == 8 ? 256 : 0;
    const int headers = 14 + 40 + 4 * paletteSize;
    Bytes bytes = {'B', 'M'};
    Append(bytes, headers + rowBytes * height, 4);
    Append(bytes, 0, 4);
    Append(bytes, headers, 4);
    const int storedHeight = topRowFirst ? -height : height;
    for (const auto& [value, size] :
         {std::pair{40, 4}, {width, 4}, {storedHeight, 4}, {1, 2}, {bitCount, 2}}) {
        Append(bytes, value, size);
    }
    bytes.resize(14 + 40, 0);
    for (int grey = 0; grey < paletteSize; ++grey) Append(bytes, grey * 0x010101, 4);
    for (int row = 0; row < height; ++row) {
        const int y = topRowFirst ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const Rgba& pixel = topDown[y * width + x];
            const uint8_t stored[] = {pixel[2], pixel[1], pixel[0], pixel[3]};
            bytes.insert(bytes.end(), stored, stored + pixelBytes);
        }
        bytes.resize(bytes.size() + rowBytes - pixelBytes * width, 0);
    }
    return bytes;
}

/// A GIF of one grey 8 x 8 picture, its codes of 9 bits: "clear", 64 grey pixels, "end".
Bytes MakeGif() {
    Bytes bytes = {'G', 'I', 'F', '8', '9', 'a', 8, 0, 8, 0, 0xF0, 0, 0};
    bytes.resize(bytes.size() + 2 * 3, 0x80);  // The colour table of two entries.
    bytes.insert(bytes.end(), {0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0, /*code size*/ 8});
    std::vector<uint16_t> codes = {256};
    codes.resize(1 + 64, 1);
    codes.push_back(257);
    Bytes data;
    uint32_t pending = 0;
    int pendingBits = 0;
    for (const uint16_t code : codes) {
        pending |= uint32_t(code) << pendingBits;
        for (pendingBits += 9; pendingBits >= 8; pendingBits -= 8, pending >>= 8) {
            data.push_back(uint8_t(pending));
        }
    }
    data.push_back(uint8_t(pending));
    bytes.push_back(uint8_t(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.insert(bytes.end(), {0, 0x3B});
    return bytes;
}

Rgba PixelOf(const Bitmap& bitmap, int x, int y) {
    const uint8_t* p = bitmap.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

TEST(ImageCodecs, DecodesToTopDownRgba) {
    const std::vector<Rgba> pixels = {{255, 0, 0, 255},     {0, 255, 0, 255},  {0, 0, 255, 255},
                                      {255, 255, 255, 255}, {9, 99, 199, 255}, {0, 0, 0, 255}};
    const Bitmap bitmap = DecodeImage(MakeBmp(2, pixels));
    ASSERT_EQ(bitmap.width, 2);
    ASSERT_EQ(bitmap.height, 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelOf(bitmap, i % 2, i / 2), pixels[i]) << i;

    // A Targa file has no signature at its start; this one is 1 x 1, 32 bits, top row first.
    Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0x28};
    tga.insert(tga.end(), {30, 20, 10, 128});
    // Qt reads it only with the footer of the format's second version, terminator included.
    constexpr char kFooter[] = "TRUEVISION-XFILE.";
    tga.resize(tga.size() + 8, 0);
    tga.insert(tga.end(), std::begin(kFooter), std::end(kFooter));
    const Bitmap targa = DecodeImage(tga);
    ASSERT_EQ(targa.width, 1);
    EXPECT_EQ(PixelOf(targa, 0, 0), (Rgba{10, 20, 30, 128}));
}

TEST(ImageCodecs, DamagedFilesGiveNothing) {
    const Bytes whole = MakeBmp(3, std::vector<Rgba>(9, {1, 2, 3, 255}));
    EXPECT_TRUE(DecodeImage({}).IsEmpty());
    EXPECT_TRUE(DecodeImage(Bytes(100, 'x')).IsEmpty());
    for (size_t size = 1; size < 54; ++size) {
        EXPECT_TRUE(DecodeImage(std::span(whole).first(size)).IsEmpty()) << size;
    }
    // A header that claims more pixels than any texture may have.
    Bytes huge = whole;
    huge[18] = huge[19] = huge[22] = huge[23] = 0xFF;
    huge[20] = huge[24] = 0x7F;
    EXPECT_TRUE(DecodeImage(huge).IsEmpty());

    // A file that a codec knows says what is wrong with it; other bytes leave that to the caller.
    ImageBudget damaged;
    EXPECT_TRUE(DecodeImage(huge, damaged).IsEmpty());
    EXPECT_TRUE(damaged.Reason().starts_with("it cannot be decoded: ")) << damaged.Reason();
    ImageBudget text;
    EXPECT_TRUE(DecodeImage(Bytes(100, 'x'), text).IsEmpty());
    EXPECT_FALSE(text.Refused()) << text.Reason();
}

// Qt draws the rows that some files hold before they end, and leaves the others as memory that
// nobody wrote; they are left empty, and the budget says that they are missing.
TEST(ImageCodecs, ACutFileSaysSoAndLeavesWhatItLacksEmpty) {
    constexpr int kSide = 32;
    std::vector<Rgba> rows;
    for (int i = 0; i < kSide * kSide; ++i) {
        const auto grey = uint8_t(10 + i / kSide);
        rows.push_back({grey, grey, grey, 255});
    }
    for (const int bitCount : {8, 24, 32}) {
        for (const bool topRowFirst : {false, true}) {
            const Bytes whole = MakeBmp(kSide, rows, bitCount, topRowFirst);
            for (const size_t kept : {whole.size(), whole.size() - 1, whole.size() * 6 / 10}) {
                const std::string name = std::to_string(bitCount) + " bits, " +
                                         (topRowFirst ? "top down, " : "bottom up, ") +
                                         std::to_string(kept) + " bytes";
                ImageBudget budget;
                const Bitmap bitmap = DecodeImage(std::span(whole).first(kept), budget);
                ASSERT_EQ(bitmap.width, kSide) << name;
                EXPECT_EQ(budget.Damage(), kept == whole.size() ? "" : kFileEndsEarly) << name;
                // Whole rows of the file, which comes to its end from the bottom or the top.
                const size_t rowBytes = (bitCount / 8 * kSide + 3) / 4 * 4;
                const int held = int((kept - (whole.size() - rowBytes * kSide)) / rowBytes);
                for (int y = 0; y < kSide; ++y) {
                    const bool isHeld = topRowFirst ? y < held : y >= kSide - held;
                    EXPECT_EQ(PixelOf(bitmap, 0, y), isHeld ? rows[y * kSide] : Rgba{})
                        << name << ", row " << y;
                }
            }
        }
    }

    // A GIF's rows are those that its codes reach: its 8 x 8 pixels, then those of 3 rows; a
    // code of 9 bits stands for each. What an XBM file lacks is left as the codec drew it.
    const Bytes gif = MakeGif();
    for (const auto& [kept, held] : {std::pair{gif.size(), 8}, {gif.size() - 3, 8}, {65, 3}}) {
        ImageBudget budget;
        const Bitmap bitmap = DecodeImage(std::span(gif).first(kept), budget);
        ASSERT_EQ(bitmap.width, 8) << kept;
        EXPECT_EQ(budget.Damage(), kept == gif.size() ? "" : kFileEndsEarly) << kept;
        for (int y = 0; y < 8; ++y) {
            const Rgba expected = y < held ? Rgba{0x80, 0x80, 0x80, 255} : Rgba{};
            EXPECT_EQ(PixelOf(bitmap, 7, y), expected) << kept << " bytes, row " << y;
        }
    }
    const std::string xbm =
        "#define a_width 8\n#define a_height 2\nstatic char a_bits[] = {0x0f, 0x0f};";
    for (const size_t cut : {size_t(0), size_t(3)}) {
        ImageBudget budget;
        const Bytes kept(xbm.begin(), xbm.end() - cut);
        const Bitmap bitmap = DecodeImage(kept, budget);
        EXPECT_EQ(bitmap.width, 8) << cut;
        EXPECT_EQ(budget.Damage(), cut == 0 ? "" : kFileEndsEarly) << cut;
    }
}

TEST(ImageCodecs, ScalesToAnySize) {
    Bitmap red(1, 1);
    std::ranges::copy(Rgba{200, 0, 0, 255}, red.pixels.begin());
    const Bitmap scaled = ScaleImage(red, 3, 2);
    ASSERT_EQ(scaled.width, 3);
    ASSERT_EQ(scaled.height, 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelOf(scaled, i % 3, i / 3), (Rgba{200, 0, 0, 255}));
    EXPECT_TRUE(ScaleImage(red, 0, 2).IsEmpty());
    EXPECT_TRUE(ScaleImage({}, 2, 2).IsEmpty());
}

TEST(FontFiles, WindowsFamiliesHaveStandIns) {
    const std::pair<std::string_view, std::string_view> kFamilies[] = {
        {"Verdana", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans Condensed"},
        {"Arial", "Liberation Sans"},
        {"Some Face", "Some Face"},
    };
    for (const auto& [family, standIn] : kFamilies) {
        EXPECT_EQ(SubstituteFontFamily(family), standIn);
        const std::string file = FindFontFile(family, {.bold = true});
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << family << ": " << file;
    }
}

TEST(FontFiles, FindsOnlyInstalledFontsByName) {
    const std::pair<std::string_view, std::string_view> kNames[] = {
        {"LiberationSerif-Bold", "LiberationSerif-Bold."},
        {"liberationmono", "LiberationMono-Bold."},
        {"Verdana", "DejaVuSans-Bold."},
        {"LiberationMono", "LiberationMono-Bold."},
        {"LiberationSerif-Bol", ""},
        {"Unheard Of", ""},
    };
    for (const auto& [name, file] : kNames) {
        const std::string found = FindInstalledFontFile(name, {.bold = true});
        EXPECT_EQ(found.empty(), file.empty()) << name << ": " << found;
        EXPECT_TRUE(std::filesystem::path(found).filename().string().starts_with(file))
            << name << ": " << found;
    }
}

TEST(ImageCodecs, WarningsOfDamageGoToTheLogAlone) {
    // libjpeg warns through us, and Qt's readers through Qt, as its JPEG reader did of the same.
    const std::vector<uint8_t> jpeg = test::MakeManyScanJpeg(64, 64, 3);
    const std::vector<uint8_t> cut(jpeg.begin(), jpeg.end() - 40);
    const auto warn = [&] {
        EXPECT_EQ(DecodeImage(cut).width, 64);
        qCWarning(kJpegImageIo, "Corrupt JPEG data");
    };
    ::testing::internal::CaptureStderr();
    warn();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    setenv("VOXTREL_LOG", "1", /*overwrite=*/1);
    ::testing::internal::CaptureStderr();
    warn();
    const std::string log = ::testing::internal::GetCapturedStderr();
    unsetenv("VOXTREL_LOG");
    EXPECT_NE(log.find("JPEG: Premature end of JPEG file"), std::string::npos) << log;
    EXPECT_NE(log.find("qt.gui.imageio.jpeg: Corrupt JPEG data"), std::string::npos) << log;
}

}  // namespace
}  // namespace voxtrel::platform
