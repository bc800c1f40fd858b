// A damaged picture is refused with a reason, or decodes the same on every run.

#include <gtest/gtest.h>

#include <ImfChannelList.h>
#include <ImfCompression.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <ImfStdIO.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "foundation/images/ExrFile.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/PngFile.h"
#include "support/CraftedImages.h"

namespace voxtrel {
namespace {

constexpr int kSide = 64;
constexpr float kStale = 0.75f;

/// The lossy compressions pack halves alone; floats they store as they are.
bool PacksHalves(Imf::Compression compression) {
    return compression == Imf::B44_COMPRESSION || compression == Imf::B44A_COMPRESSION ||
           compression == Imf::DWAA_COMPRESSION || compression == Imf::DWAB_COMPRESSION;
}

/// Four channels, each pixel's channels alike: of halves where the compression packs them, and
/// else of floats.
std::string Encode(Imf::Compression compression, const std::vector<float>& pixels) {
    Imf::Header header(kSide, kSide);
    header.compression() = compression;
    const std::vector<half> halves(pixels.begin(), pixels.end());
    const bool packsHalves = PacksHalves(compression);
    const Imf::PixelType type = packsHalves ? Imf::HALF : Imf::FLOAT;
    const size_t size = packsHalves ? sizeof(half) : sizeof(float);
    char* base = packsHalves ? reinterpret_cast<char*>(const_cast<half*>(halves.data()))
                             : reinterpret_cast<char*>(const_cast<float*>(pixels.data()));
    Imf::FrameBuffer frame;
    for (const char* name : {"R", "G", "B", "A"}) {
        header.channels().insert(name, Imf::Channel(type));
        frame.insert(name, Imf::Slice(type, base, size, size * kSide));
    }
    Imf::StdOSStream stream;
    {
        // The table of chunks is written when the file object goes.
        Imf::OutputFile file(stream, header);
        file.setFrameBuffer(frame);
        file.writePixels(kSide);
    }
    return stream.str();
}

FloatImage Decode(const std::string& bytes, ImageBudget& budget) {
    return DecodeExr({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, budget);
}

FloatImage Decode(const std::string& bytes) {
    ImageBudget budget;
    return Decode(bytes, budget);
}

/// A ramp, so that each chunk is its own.
std::vector<float> Ramp() {
    std::vector<float> pixels(kSide * kSide);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = float(i % 97) / 97.0f;
    return pixels;
}

TEST(DamagedPictures, ExrSoundFilesOfEveryCompressionReadAsWritten) {
    // Floats pass through these untouched.
    const std::vector<float> ramp = Ramp();
    for (const Imf::Compression compression :
         {Imf::NO_COMPRESSION, Imf::RLE_COMPRESSION, Imf::ZIPS_COMPRESSION, Imf::ZIP_COMPRESSION,
          Imf::PIZ_COMPRESSION}) {
        const FloatImage image = Decode(Encode(compression, Ramp()));
        ASSERT_EQ(image.width, kSide) << compression;
        for (int i = 0; i < kSide * kSide; ++i) {
            for (int c = 0; c < FloatImage::kChannels; ++c) {
                ASSERT_EQ(image.pixels[size_t(i) * FloatImage::kChannels + c], ramp[size_t(i)])
                    << compression;
            }
        }
    }
}

TEST(DamagedPictures, ExrWhatIsNotDecodedIsRefusedOrZero) {
    for (const Imf::Compression compression :
         {Imf::PIZ_COMPRESSION, Imf::ZIP_COMPRESSION, Imf::RLE_COMPRESSION, Imf::NO_COMPRESSION,
          Imf::B44_COMPRESSION, Imf::B44A_COMPRESSION, Imf::DWAA_COMPRESSION,
          Imf::DWAB_COMPRESSION}) {
        const std::string whole = Encode(compression, Ramp());
        // Leaves a picture of `kStale` behind in the heap, where a careless decoder finds it.
        const std::string stale =
            Encode(compression, std::vector<float>(size_t{kSide} * kSide, kStale));
        // Cut in the table of chunks, in a chunk's header and inside its data; and damaged in
        // the middle of the data.
        for (const double share : {0.3, 0.5, 0.7, 0.9, 0.95, 0.99, -0.6, -0.2, -0.9, -0.99}) {
            std::string bytes = whole;
            if (share > 0) {
                bytes.resize(size_t(double(whole.size()) * share));
            } else {
                for (size_t i = size_t(double(whole.size()) * -share); i < bytes.size(); i += 7)
                    bytes[i] = char(0x5A);
            }
            std::vector<float> first;
            for (int run = 0; run < 3; ++run) {
                Decode(stale);
                const FloatImage image = Decode(bytes);
                if (run == 0) first = image.pixels;
                EXPECT_EQ(image.pixels, first) << compression << " " << share;
                for (const float channel : image.pixels) {
                    ASSERT_NE(channel, kStale) << compression << " " << share;
                }
            }
        }
    }
}

TEST(DamagedPictures, SayWhyTheyCannotBeDecoded) {
    // The rows of a black PNG, whose deflate stream is broken in its middle.
    std::vector<uint8_t> png = test::MakeBlackPng(300, 200);
    const auto data = std::ranges::search(png, std::array<uint8_t, 4>{'I', 'D', 'A', 'T'}).begin();
    ASSERT_NE(data, png.end());
    std::fill_n(data + 8, 16, uint8_t{0x5A});
    // A Radiance scanline of 300 pixels whose first run passes its end.
    const std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 300\n\2\2\1\x2C\xFF\x80";
    // An OpenEXR file cut in its chunks.
    std::string exr = Encode(Imf::ZIP_COMPRESSION, Ramp());
    exr.resize(exr.size() * 7 / 10);

    const std::function<void(ImageBudget&)> decoders[] = {
        [&](ImageBudget& budget) { EXPECT_TRUE(DecodePng(png, budget).IsEmpty()); },
        [&](ImageBudget& budget) {
            EXPECT_FALSE(HdrImage().Decode(
                {reinterpret_cast<const uint8_t*>(hdr.data()), hdr.size()}, budget));
        },
        [&](ImageBudget& budget) { EXPECT_TRUE(Decode(exr, budget).IsEmpty()); },
    };
    for (const auto& decode : decoders) {
        ImageBudget budget;
        decode(budget);
        EXPECT_TRUE(budget.Reason().starts_with("it cannot be decoded: ")) << budget.Reason();
    }
}

TEST(DamagedPictures, SayWhatIsWrongWithTheirHeaders) {
    std::vector<uint8_t> png = test::MakeBlackPng(300, 200);
    png.resize(png.size() - 20);
    std::string deep = Encode(Imf::ZIP_COMPRESSION, Ramp());
    constexpr uint8_t kDeepFlag = 0x08;  // in the second byte of the version
    deep[5] = char(deep[5] | kDeepFlag);
    const auto hdr = [](std::string text) {
        return [text](ImageBudget& budget) {
            HdrImage().Decode({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, budget);
        };
    };
    const std::pair<std::function<void(ImageBudget&)>, std::string_view> cases[] = {
        {[&](ImageBudget& budget) { DecodePng(png, budget); }, "it ends inside one of its chunks"},
        {hdr("#?RADIANCE\n\n+Y 1 +X 1\n\1\1\1\1"),
         "its resolution line is not \"-Y height +X width\": save it top row first, left to right"},
        {hdr("#?RGBE\n\n-Y 1 +X 1\n\1\1\1\1"),
         "it is no Radiance file: it does not begin with #?RADIANCE"},
        {[&](ImageBudget& budget) { Decode(deep, budget); },
         "it holds deep pixels, which are not read: save it flat"},
    };
    for (const auto& [decode, reason] : cases) {
        ImageBudget budget;
        decode(budget);
        EXPECT_EQ(budget.Reason(), reason);
    }
}

}  // namespace
}  // namespace voxtrel
