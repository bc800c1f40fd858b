/*
 * Reads the block-compressed levels of a DDS file without copying or decoding them, and words a
 * reason for each file that it turns down. Parse copies the header out, lets FindRefusal judge it,
 * then walks the levels from the largest down, cutting each one's blocks off the front of the
 * remaining bytes. The level walk relies on FindRefusal having passed the header, since it looks
 * up the block format and uses the size without checking again. The resulting spans stay valid
 * only as long as the caller's bytes do.
 */
#include "render/textures/DdsImage.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/image/ImageLimits.h"

namespace voxtrel {
namespace {

// Takes 32 bytes of the file header. The flags decide which other fields mean something: the four
// characters, or the bit count and masks.
struct PixelFormat {
    uint32_t size;
    uint32_t flags;
    char fourCC[4];
    uint32_t bitCount;
    uint32_t masks[4];  ///< Red, green, blue, alpha; luminance is in red.
};

// Matches the file byte for byte, so that Parse can fill it with one copy; the height comes before
// the width. The members are all made of four-byte units or single characters in fours, which
// leaves no padding.
struct FileHeader {
    char magic[4];
    uint32_t headerSize;
    uint32_t flags;
    int32_t height;
    int32_t width;
    uint32_t linearSize;
    uint32_t depth;
    uint32_t mipMapCount;
    uint32_t reserved[11];
    PixelFormat pixelFormat;
    uint32_t capabilities[5];
};
static_assert(sizeof(FileHeader) == 128);

/// Files of the tenth version of the format follow the header with one of their own.
struct Dx10Header {
    uint32_t dxgiFormat;
    uint32_t resourceDimension;
    uint32_t miscFlags;
    uint32_t arraySize;
    uint32_t miscFlags2;
};

// The header's own size field leaves out the four magic bytes: 128 - 4 = 124.
constexpr uint32_t kHeaderSize = sizeof(FileHeader) - sizeof(FileHeader::magic);
constexpr uint32_t kHasCapabilities = 0x1;
constexpr uint32_t kHasPixelFormat = 0x1000;
constexpr uint32_t kHasMipMapCount = 0x20000;
constexpr uint32_t kHasFourCC = 0x4;
constexpr uint32_t kHasAlpha = 0x1;
constexpr uint32_t kIsAlphaOnly = 0x2;
constexpr uint32_t kIsRgb = 0x40;
constexpr uint32_t kIsYuv = 0x200;
constexpr uint32_t kIsLuminance = 0x20000;

constexpr char kNoDds[] = "it is no DDS file: it does not begin with \"DDS \"";
constexpr char kWhatIsRead[] = "save it as DXT1, DXT3 or DXT5";

// One block covers 4 by 4 pixels, whatever the format; only its size in bytes differs.
struct BlockFormat {
    std::string_view fourCC;
    DdsImage::Format format;
    uint64_t blockBytes;
};

constexpr BlockFormat kBlockFormats[] = {
    {"DXT1", DdsImage::Format::Dxt1, 8},
    {"DXT3", DdsImage::Format::Dxt3, 16},
    {"DXT5", DdsImage::Format::Dxt5, 16},
};

struct NamedFormat {
    uint32_t code;
    std::string_view name;
};

/// The DXGI formats that painting and texture programs write most.
constexpr NamedFormat kDxgiFormats[] = {
    {2, "R32G32B32A32_FLOAT"},   {10, "R16G16B16A16_FLOAT"},  {11, "R16G16B16A16_UNORM"},
    {24, "R10G10B10A2_UNORM"},   {26, "R11G11B10_FLOAT"},     {28, "R8G8B8A8_UNORM"},
    {29, "R8G8B8A8_UNORM_SRGB"}, {41, "R32_FLOAT"},           {49, "R8G8_UNORM"},
    {54, "R16_FLOAT"},           {56, "R16_UNORM"},           {61, "R8_UNORM"},
    {67, "R9G9B9E5_SHAREDEXP"},  {71, "BC1_UNORM"},           {72, "BC1_UNORM_SRGB"},
    {74, "BC2_UNORM"},           {75, "BC2_UNORM_SRGB"},      {77, "BC3_UNORM"},
    {78, "BC3_UNORM_SRGB"},      {80, "BC4_UNORM"},           {81, "BC4_SNORM"},
    {83, "BC5_UNORM"},           {84, "BC5_SNORM"},           {85, "B5G6R5_UNORM"},
    {86, "B5G5R5A1_UNORM"},      {87, "B8G8R8A8_UNORM"},      {88, "B8G8R8X8_UNORM"},
    {91, "B8G8R8A8_UNORM_SRGB"}, {93, "B8G8R8X8_UNORM_SRGB"}, {95, "BC6H_UF16"},
    {96, "BC6H_SF16"},           {98, "BC7_UNORM"},           {99, "BC7_UNORM_SRGB"},
};

/// Older writers put a Direct3D format's number where the four characters go.
constexpr NamedFormat kNumberedFormats[] = {
    {36, "A16B16G16R16"},   {110, "Q16W16V16U16"}, {111, "R16F"},    {112, "G16R16F"},
    {113, "A16B16G16R16F"}, {114, "R32F"},         {115, "G32R32F"}, {116, "A32B32G32R32F"},
};

// Gives the name with a leading space and brackets, ready to append, such as " (BC7_UNORM)" for
// 98, or nothing for a code that the table lacks.
std::string Named(std::span<const NamedFormat> formats, uint32_t code) {
    const auto found = std::ranges::find(formats, code, &NamedFormat::code);
    return found == formats.end() ? std::string() : " (" + std::string(found->name) + ")";
}

std::string DescribeDx10(std::span<const uint8_t> afterHeader) {
    Dx10Header header;
    if (afterHeader.size() < sizeof header) return "it ends inside its DX10 header";
    std::memcpy(&header, afterHeader.data(), sizeof header);
    return "its DXGI format " + std::to_string(header.dxgiFormat) +
           Named(kDxgiFormats, header.dxgiFormat) + " is not read: " + kWhatIsRead +
           ", without a DX10 header";
}

std::string DescribeFourCC(const char (&fourCC)[4]) {
    const std::string_view code(fourCC, 4);
    // A number in this field nearly always has zero bytes, which are not printable: 113 is stored
    // as 113, 0, 0, 0 and is reported as "113 (A16B16G16R16F)". The cast matters because isprint
    // is undefined for negative values.
    if (std::ranges::all_of(code, [](char c) { return std::isprint(uint8_t(c)) != 0; })) {
        return "its four-character code \"" + std::string(code) + "\" is not read: " + kWhatIsRead;
    }
    uint32_t number;
    std::memcpy(&number, fourCC, sizeof number);
    return "its Direct3D format " + std::to_string(number) + Named(kNumberedFormats, number) +
           " is not read: " + kWhatIsRead;
}

/// As such layouts are commonly named: each channel's letter and bits, the highest first, such as
/// A8R8G8B8.
std::string NameBitLayout(const PixelFormat& format) {
    struct Channel {
        char letter;
        uint32_t mask;
    };
    std::vector<Channel> channels;
    if (format.flags & kIsRgb) {
        channels = {{'R', format.masks[0]}, {'G', format.masks[1]}, {'B', format.masks[2]}};
    } else if (format.flags & kIsLuminance) {
        channels = {{'L', format.masks[0]}};
    } else if (format.flags & kIsYuv) {
        channels = {{'Y', format.masks[0]}, {'U', format.masks[1]}, {'V', format.masks[2]}};
    }
    // Alpha comes on top of the colour channels, or stands alone when none of the flags above is
    // set, which gives a name such as A8.
    if (format.flags & (kHasAlpha | kIsAlphaOnly)) channels.push_back({'A', format.masks[3]});
    // An empty mask has to go before the sort: it counts 32 trailing zeros, so it would come first
    // and add a channel of 0 bits.
    std::erase_if(channels, [](const Channel& channel) { return channel.mask == 0; });
    // The lowest set bit gives a channel's place. Masks of 0xFF0000, 0xFF00, 0xFF and 0xFF000000
    // for red, green, blue and alpha start at bits 16, 8, 0 and 24, so the name becomes A8R8G8B8.
    std::ranges::sort(channels, std::greater(),
                      [](const Channel& channel) { return std::countr_zero(channel.mask); });
    std::string name;
    for (const Channel& channel : channels) {
        name += channel.letter + std::to_string(std::popcount(channel.mask));
    }
    return name;
}

std::string DescribeUncompressed(const PixelFormat& format) {
    const std::string layout = NameBitLayout(format);
    return "it is an uncompressed DDS of " + std::to_string(format.bitCount) + " bits a pixel" +
           (layout.empty() ? std::string() : " (" + layout + ")") +
           ", which is not read: " + kWhatIsRead;
}

/// Why a header that is a DDS file's holds no picture that this reader reads; empty when it does.
std::string FindRefusal(const FileHeader& header, std::span<const uint8_t> afterHeader) {
    // The order picks the most telling reason: the magic before the header's fields, and the size
    // before the format.
    if (std::string_view(header.magic, 4) != "DDS ") return kNoDds;
    if (header.headerSize != kHeaderSize || !(header.flags & kHasCapabilities) ||
        !(header.flags & kHasPixelFormat)) {
        return "its DDS header is damaged";
    }
    if (!platform::IsPlausibleImageSize(header.width, header.height)) {
        return platform::DescribeImplausibleSize(header.width, header.height);
    }
    const PixelFormat& format = header.pixelFormat;
    if (!(format.flags & kHasFourCC)) return DescribeUncompressed(format);
    // DX10 is no format itself but announces a second header that names one, so it is reported
    // from there and not as an unknown code.
    if (std::string_view(format.fourCC, 4) == "DX10") return DescribeDx10(afterHeader);
    if (std::ranges::find(kBlockFormats, std::string_view(format.fourCC, 4),
                          &BlockFormat::fourCC) == std::end(kBlockFormats)) {
        return DescribeFourCC(format.fourCC);
    }
    return {};
}

/// Some writers count no levels.
uint32_t CountStoredLevels(const FileHeader& header) {
    if (!(header.flags & kHasMipMapCount)) return 1;
    return std::max(header.mipMapCount, 1u);
}

/// Levels past the single pixel, which some writers store, OpenGL would refuse.
uint32_t CountUsableLevels(const FileHeader& header) {
    // A full chain halves the longer side down to 1: for 1024 by 512 that is bit_width(1024) = 11
    // levels. A header that counts 12 gets 11 usable ones.
    const uint32_t fullChain = std::bit_width(uint32_t(std::max(header.width, header.height)));
    return std::min(CountStoredLevels(header), fullChain);
}

// Sides round up to whole blocks, so 5 by 4 pixels take 2 blocks and a 1 by 1 level still takes
// one.
uint64_t CountBlocks(TextureSize size) {
    return ((uint64_t(size.width) + 3) / 4) * ((uint64_t(size.height) + 3) / 4);
}

std::optional<DdsImage> Refuse(std::string* refusal, std::string reason) {
    if (refusal) *refusal = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<DdsImage> DdsImage::Parse(std::span<const uint8_t> bytes, std::string* refusal) {
    FileHeader header;
    if (bytes.size() < sizeof header) {
        // Too short for a header, but four bytes are enough to tell a DDS file that was cut off
        // from some other file.
        const bool isDds = bytes.size() >= 4 && std::memcmp(bytes.data(), "DDS ", 4) == 0;
        return Refuse(refusal, isDds ? "it ends inside its DDS header" : kNoDds);
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    bytes = bytes.subspan(sizeof header);
    if (std::string reason = FindRefusal(header, bytes); !reason.empty()) {
        return Refuse(refusal, std::move(reason));
    }

    // Always found, because FindRefusal turns down every code that is not in this table.
    const BlockFormat* format = std::ranges::find(
        kBlockFormats, std::string_view(header.pixelFormat.fourCC, 4), &BlockFormat::fourCC);
    constexpr char kCut[] = "it ends before the levels that its header counts: save it again";
    DdsImage image{format->format};
    const uint32_t usable = CountUsableLevels(header);
    for (uint32_t i = 0; i < usable; ++i) {
        // The shorter side reaches 1 first and stays there: 8 by 2 goes on as 4 by 1, 2 by 1 and 1
        // by 1.
        const TextureSize size{std::max(header.width >> i, 1), std::max(header.height >> i, 1)};
        const uint64_t byteCount = CountBlocks(size) * format->blockBytes;
        // Checked before the span is cut, as first and subspan must not reach past the end. A DXT1
        // file of 8 by 8 with four levels needs 32 + 8 + 8 + 8 = 56 bytes.
        if (byteCount > bytes.size()) return Refuse(refusal, kCut);
        image.levels.push_back({size, bytes.first(byteCount)});
        bytes = bytes.subspan(byteCount);
    }
    // The levels past the single pixel are one block each, and the file must hold them too.
    const uint64_t pastTheChain = uint64_t(CountStoredLevels(header)) - usable;
    // These levels are only checked for, not added to the image. The division counts whole blocks:
    // 20 bytes left hold 2 blocks of DXT1. Bytes beyond them are ignored.
    if (pastTheChain > bytes.size() / format->blockBytes) return Refuse(refusal, kCut);
    return image;
}

}  // namespace voxtrel
