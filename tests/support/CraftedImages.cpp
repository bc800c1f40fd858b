/*
 * Builds PNG, OpenEXR, progressive JPEG and Radiance files byte by byte in memory, with headers
 * whose claims need not match the data behind them. The helpers append to a vector that the caller
 * passes in: big-endian chunks for PNG, attributes for OpenEXR, segments and packed bits for JPEG.
 * Order matters, since the formats are read front to back, so signatures and headers go in before
 * pixel data. Nothing is kept between calls.
 */
#include "support/CraftedImages.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace voxtrel::test {
namespace {

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// The length counts the data alone, but the checksum covers type and data, so `start` is taken
// after the length is written. Empty data, as in IEND, gives length 0 and a checksum of the four
// type letters.
void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    AppendBigEndian(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    AppendBigEndian(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// Copies the value as it lies in memory, so the result is little-endian only on a little-endian
// machine.
template <typename T>
void AppendLittle(std::vector<uint8_t>& out, T value) {
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

void AppendText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void AppendAttribute(std::vector<uint8_t>& out, const ExrAttribute& attribute) {
    AppendText(out, attribute.name);
    AppendText(out, attribute.type);
    // A stated size of 0 or more replaces the true one in the header, while the whole value still
    // follows. A reader that believes it then looks for the next attribute in the wrong place.
    const int64_t size =
        attribute.statedSize >= 0 ? attribute.statedSize : int64_t(attribute.value.size());
    AppendLittle(out, int32_t(size));
    out.insert(out.end(), attribute.value.begin(), attribute.value.end());
}

// The corners are inclusive: a width of 320 ends at 319.
std::vector<uint8_t> Box(int32_t width, int32_t height) {
    std::vector<uint8_t> box;
    for (int32_t value : {0, 0, width - 1, height - 1}) AppendLittle(box, value);
    return box;
}

// Each argument's type sets how many bytes it takes: 1.0f writes four, 1.0 would write eight.
template <typename... T>
std::vector<uint8_t> Values(T... values) {
    std::vector<uint8_t> out;
    (AppendLittle(out, values), ...);
    return out;
}

std::vector<uint8_t> HalfChannels() {
    std::vector<uint8_t> list;
    for (const char* name : {"A", "B", "G", "R"}) {
        AppendText(list, name);
        AppendLittle(list, int32_t{1});  // half
        AppendLittle(list, int32_t{0});  // linear flag and reserved bytes
        // Sampling in x, then in y: 1 stores a value for every pixel.
        AppendLittle(list, int32_t{1});
        AppendLittle(list, int32_t{1});
    }
    // An empty name ends the list, which comes to 4 * 18 + 1 = 73 bytes.
    list.push_back(0);
    return list;
}

/// Entropy-coded bits, most significant first, with a zero stuffed after each 0xFF.
class JpegBits {
public:
    // Writes the low `count` bits; a count of 0 writes nothing, which a run of one block relies
    // on.
    void Write(uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            byte_ = uint8_t(byte_ << 1 | ((value >> bit) & 1));
            if (++filled_ == 8) Flush();
        }
    }
    /// Pads with ones.
    std::vector<uint8_t> Take() {
        while (filled_ != 0) Write(1, 1);
        return std::move(bytes_);
    }

private:
    void Flush() {
        bytes_.push_back(byte_);
        // Without the zero, a decoder could take 0xFF and the byte after it for a marker.
        if (byte_ == 0xFF) bytes_.push_back(0);
        byte_ = 0;
        filled_ = 0;
    }
    std::vector<uint8_t> bytes_;
    uint8_t byte_ = 0;
    int filled_ = 0;
};

// The stated length includes its own two bytes but not the marker, so a body of 65 bytes states
// 67. It has 16 bits, which limits a body to 65533 bytes.
void AppendSegment(std::vector<uint8_t>& out, uint8_t marker, const std::vector<uint8_t>& body) {
    out.insert(out.end(),
               {0xFF, marker, uint8_t((body.size() + 2) >> 8), uint8_t(body.size() + 2)});
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<uint8_t> MakeManyScanJpeg(uint32_t width, uint32_t height, int acScans) {
    constexpr int kLongestEobRun = 14;  // a run of 2^14 blocks and up to 14 more bits
    const uint64_t blocks = uint64_t{(width + 7) / 8} * ((height + 7) / 8);
    std::vector<uint8_t> jpeg = {0xFF, 0xD8};
    std::vector<uint8_t> table(65, 1);
    table[0] = 0;
    AppendSegment(jpeg, 0xDB, table);
    AppendSegment(jpeg, 0xC2,
                  {8, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width), 1,
                   1, 0x11, 0});
    // DC: the difference 0 is the code "0". AC: the runs of end-of-band, 4 bits each.
    std::vector<uint8_t> dc = {0x00, 1};
    dc.resize(17);
    dc.push_back(0);
    AppendSegment(jpeg, 0xC4, dc);
    // Fifteen codes of 4 bits are handed out in order from 0000 to 1110, so each code equals its
    // index in the list. The scan below can therefore write `bits` itself as the code.
    std::vector<uint8_t> ac = {0x10, 0, 0, 0, kLongestEobRun + 1};
    ac.resize(17);
    for (int run = 0; run <= kLongestEobRun; ++run) ac.push_back(uint8_t(run << 4));
    AppendSegment(jpeg, 0xC4, ac);

    JpegBits dcBits;
    for (uint64_t i = 0; i < blocks; ++i) dcBits.Write(0, 1);
    AppendSegment(jpeg, 0xDA, {1, 1, 0x00, 0, 0, 0});
    const std::vector<uint8_t> dcData = dcBits.Take();
    jpeg.insert(jpeg.end(), dcData.begin(), dcData.end());

    JpegBits acBits;
    for (uint64_t left = blocks; left > 0;) {
        // Code n stands for 2^n blocks plus an n-bit remainder, so the longest run is 2^15 - 1 =
        // 32767. Ten blocks give bits = 3: code 0011, then 10 - 8 = 2 as 010.
        const uint64_t run = std::min<uint64_t>(left, (uint64_t{2} << kLongestEobRun) - 1);
        const int bits = std::bit_width(run) - 1;
        acBits.Write(uint32_t(bits), 4);
        acBits.Write(uint32_t(run - (uint64_t{1} << bits)), bits);
        left -= run;
    }
    // The scan header is written by hand, its length 8 being two length bytes and six of body.
    // Header and data are built once, and the loop repeats them unchanged.
    std::vector<uint8_t> acScan = {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 1, 63, 0};
    const std::vector<uint8_t> acData = acBits.Take();
    acScan.insert(acScan.end(), acData.begin(), acData.end());
    for (int scan = 0; scan < acScans; ++scan)
        jpeg.insert(jpeg.end(), acScan.begin(), acScan.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

std::vector<uint8_t> MakeBlackPng(uint32_t width, uint32_t height, uint8_t bitDepth,
                                  uint8_t colourType) {
    // One filter byte, then the pixels' bits rounded up to whole bytes: 16384 pixels take 1 + 2048
    // = 2049. Neither `bitDepth` nor `colourType` enters into it.
    const size_t rowBytes = 1 + (size_t(width) + 7) / 8;
    const std::vector<uint8_t> rows(rowBytes * height, 0);
    // The bound is the worst case; compress2 replaces it with the real length, to which the buffer
    // is then cut.
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});  // no interlacing
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> MakeExrFile(int32_t width, int32_t height, uint8_t compression,
                                 size_t fileSize, std::vector<ExrAttribute> extra) {
    constexpr uint32_t kTiled = 0x200;
    const bool tiled =
        std::ranges::any_of(extra, [](const ExrAttribute& a) { return a.name == "tiles"; });
    // With tiles the second word becomes 0x202 instead of 2.
    std::vector<uint8_t> file = Values(uint32_t{20000630}, uint32_t{2} | (tiled ? kTiled : 0));
    const std::vector<ExrAttribute> attributes = {
        {"channels", "chlist", HalfChannels()},
        {"compression", "compression", {compression}},
        {"dataWindow", "box2i", Box(width, height)},
        {"displayWindow", "box2i", Box(width, height)},
        {"lineOrder", "lineOrder", {0}},
        {"pixelAspectRatio", "float", Values(1.0f)},
        {"screenWindowCenter", "v2f", Values(0.0f, 0.0f)},
        {"screenWindowWidth", "float", Values(1.0f)},
    };
    for (const ExrAttribute& attribute : attributes) AppendAttribute(file, attribute);
    for (const ExrAttribute& attribute : extra) AppendAttribute(file, attribute);
    file.push_back(0);
    // Only ever lengthens: a `fileSize` below the header's length leaves the header whole.
    if (file.size() < fileSize) file.resize(fileSize, 0);
    return file;
}

std::vector<uint8_t> MakeRadiance(int width, int height, int rowsWritten) {
    const std::string header = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " +
                               std::to_string(height) + " +X " + std::to_string(width) + "\n";
    std::vector<uint8_t> file(header.begin(), header.end());
    // The shared exponent 129 scales each byte by 2^(129 - 136) = 1/128, so 128 gives 1 and 64
    // gives 0.5.
    for (int pixel = 0; pixel < width * rowsWritten; ++pixel)
        file.insert(file.end(), {128, 64, 0, 129});
    return file;
}

}  // namespace voxtrel::test
