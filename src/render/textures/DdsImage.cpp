#include "render/textures/DdsImage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace voxtrel {
namespace {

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
    uint32_t pixelFormatSize;
    uint32_t pixelFormatFlags;
    char fourCC[4];
    uint32_t masksAndCapabilities[10];
};
static_assert(sizeof(FileHeader) == 128);

constexpr uint32_t kHeaderSize = sizeof(FileHeader) - sizeof(FileHeader::magic);
constexpr uint32_t kHasCapabilities = 0x1;
constexpr uint32_t kHasPixelFormat = 0x1000;
constexpr uint32_t kHasMipMapCount = 0x20000;
constexpr uint32_t kHasFourCC = 0x4;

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

bool IsValid(const FileHeader& header) {
    return std::string_view(header.magic, 4) == "DDS " && header.headerSize == kHeaderSize &&
           (header.flags & kHasCapabilities) && (header.flags & kHasPixelFormat) &&
           (header.pixelFormatFlags & kHasFourCC) && header.width > 0 && header.height > 0;
}

/// Some writers count no levels.
uint32_t CountStoredLevels(const FileHeader& header) {
    if (!(header.flags & kHasMipMapCount)) return 1;
    return std::max(header.mipMapCount, 1u);
}

/// Levels past the single pixel, which some writers store, OpenGL would refuse.
uint32_t CountUsableLevels(const FileHeader& header) {
    const uint32_t fullChain = std::bit_width(uint32_t(std::max(header.width, header.height)));
    return std::min(CountStoredLevels(header), fullChain);
}

uint64_t CountBlocks(TextureSize size) {
    return ((uint64_t(size.width) + 3) / 4) * ((uint64_t(size.height) + 3) / 4);
}

}  // namespace

std::optional<DdsImage> DdsImage::Parse(std::span<const uint8_t> bytes) {
    FileHeader header;
    if (bytes.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    bytes = bytes.subspan(sizeof header);

    const BlockFormat* format =
        std::ranges::find(kBlockFormats, std::string_view(header.fourCC, 4), &BlockFormat::fourCC);
    if (!IsValid(header) || format == std::end(kBlockFormats)) return std::nullopt;

    DdsImage image{format->format};
    const uint32_t usable = CountUsableLevels(header);
    for (uint32_t i = 0; i < usable; ++i) {
        const TextureSize size{std::max(header.width >> i, 1), std::max(header.height >> i, 1)};
        const uint64_t byteCount = CountBlocks(size) * format->blockBytes;
        if (byteCount > bytes.size()) return std::nullopt;
        image.levels.push_back({size, bytes.first(byteCount)});
        bytes = bytes.subspan(byteCount);
    }
    // The levels past the single pixel are one block each, and the file must hold them too.
    const uint64_t pastTheChain = uint64_t(CountStoredLevels(header)) - usable;
    if (pastTheChain > bytes.size() / format->blockBytes) return std::nullopt;
    return image;
}

}  // namespace voxtrel
