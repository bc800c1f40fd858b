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

/// An uncompressed 24-bit Windows bitmap, stored bottom row first, each row padded to 4 bytes.
Bytes MakeBmp(int width, const std::vector<Rgba>& topDown) {
    const int height = static_cast<int>(topDown.size()) / width;
    const int rowBytes = (3 * width + 3) / 4 * 4;
    constexpr int kHeaders = 14 + 40;
    Bytes bytes = {'B', 'M'};
    Append(bytes, kHeaders + rowBytes * height, 4);
    Append(bytes, 0, 4);
    Append(bytes, kHeaders, 4);
    for (const auto& [value, size] : {std::pair{40, 4}, {width, 4}, {height, 4}, {1, 2}, {24, 2}}) {
        Append(bytes, value, size);
    }
    bytes.resize(kHeaders, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgba& pixel = topDown[y * width + x];
            bytes.insert(bytes.end(), {pixel[2], pixel[1], pixel[0]});
        }
        bytes.resize(bytes.size() + rowBytes - 3 * width, 0);
    }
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

// Qt draws the rows that an uncompressed bitmap holds, and the budget says that the rest are
// missing.
TEST(ImageCodecs, SaysThatABitmapEndsEarly) {
    const Bytes whole = MakeBmp(16, std::vector<Rgba>(16 * 16, {1, 2, 3, 255}));
    for (const size_t cut : {size_t(0), size_t(1), whole.size() / 2}) {
        ImageBudget budget;
        const Bitmap bitmap = DecodeImage(std::span(whole).first(whole.size() - cut), budget);
        EXPECT_EQ(bitmap.width, 16) << cut;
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
