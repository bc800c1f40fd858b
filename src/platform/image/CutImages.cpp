#include "platform/image/CutImages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace voxtrel::platform {
namespace {

uint32_t ReadLittle(std::span<const uint8_t> bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

/// Where the fields of a Windows bitmap lie, in the file's header and the info header behind it.
struct BmpLayout {
    static constexpr size_t kPixelsOffset = 10;
    static constexpr size_t kInfoSize = 14;
    /// The old info header of 12 bytes holds 16-bit sides and no compression.
    static constexpr uint32_t kCoreInfoSize = 12;
    static constexpr size_t kCoreHeight = 20, kCoreBitCount = 24;
    static constexpr size_t kHeight = 22, kBitCount = 28, kCompression = 30;
    static constexpr size_t kWidth = 18;
};
/// Uncompressed, and with masks of the channels: rows of a size that the header tells. The codec
/// refuses a cut file of the run-length encodings.
constexpr uint32_t kBmpRgb = 0, kBmpBitFields = 3, kBmpAlphaBitFields = 6;

/// The rows that an uncompressed bitmap holds whole. A row that the file ends inside is read in
/// part, and the rest of it is not written.
std::optional<RowRange> FindBitmapRows(std::span<const uint8_t> bytes, int height) {
    if (bytes.size() < BmpLayout::kInfoSize + 4) return std::nullopt;
    const uint32_t infoSize = ReadLittle(bytes, BmpLayout::kInfoSize, 4);
    const bool isCore = infoSize == BmpLayout::kCoreInfoSize;
    if (bytes.size() < (isCore ? BmpLayout::kCoreBitCount + 2 : BmpLayout::kCompression + 4)) {
        return std::nullopt;
    }
    const uint32_t compression = isCore ? kBmpRgb : ReadLittle(bytes, BmpLayout::kCompression, 4);
    if (compression != kBmpRgb && compression != kBmpBitFields &&
        compression != kBmpAlphaBitFields) {
        return std::nullopt;
    }
    // The new header's sides are signed.
    const int64_t width = isCore ? int64_t(ReadLittle(bytes, BmpLayout::kWidth, 2))
                                 : int64_t(int32_t(ReadLittle(bytes, BmpLayout::kWidth, 4)));
    const int64_t storedHeight = isCore
                                     ? int64_t(ReadLittle(bytes, BmpLayout::kCoreHeight, 2))
                                     : int64_t(int32_t(ReadLittle(bytes, BmpLayout::kHeight, 4)));
    const uint32_t bitCount =
        ReadLittle(bytes, isCore ? BmpLayout::kCoreBitCount : BmpLayout::kBitCount, 2);
    // Each row fills whole 32-bit words.
    const uint64_t rowBytes = (uint64_t(std::abs(width)) * bitCount + 31) / 32 * 4;
    const uint64_t pixelsAt = ReadLittle(bytes, BmpLayout::kPixelsOffset, 4);
    if (rowBytes == 0 || pixelsAt + rowBytes * uint64_t(height) <= bytes.size()) {
        return std::nullopt;
    }
    const int held = int(std::min<uint64_t>(
        bytes.size() > pixelsAt ? (bytes.size() - pixelsAt) / rowBytes : 0, uint64_t(height)));
    // A negative height stores the top row first; else the bottom row comes first.
    return storedHeight < 0 ? RowRange{0, held} : RowRange{height - held, height};
}

/// The fields of a GIF file that lead to the data of its first picture, which is the one drawn.
struct GifLayout {
    static constexpr size_t kScreen = 6;  ///< Behind "GIF87a" or "GIF89a".
    static constexpr size_t kScreenSize = 7, kScreenFlags = 4;
    static constexpr size_t kDescriptorSize = 9, kDescriptorFlags = 8;
    static constexpr uint8_t kExtension = 0x21, kImage = 0x2C;
    static constexpr uint8_t kHasColourTable = 0x80, kColourTableSize = 0x07;
};

size_t ColourTableBytes(uint8_t flags) {
    return flags & GifLayout::kHasColourTable ? 3u << ((flags & GifLayout::kColourTableSize) + 1)
                                              : 0;
}

/// Steps over a chain of sub-blocks, which a block of size 0 ends; false where the file ends first.
bool SkipSubBlocks(std::span<const uint8_t> bytes, size_t& at) {
    while (at < bytes.size()) {
        const uint8_t size = bytes[at++];
        if (size == 0) return true;
        at += size;
    }
    return false;
}

/// The codec draws the picture's pixels in the order of its data, and leaves those that the file
/// ends before as it filled them at first. Interlaced pictures spread them over all rows.
bool IsGifCutShort(std::span<const uint8_t> bytes) {
    size_t at = GifLayout::kScreen + GifLayout::kScreenSize;
    if (bytes.size() < at) return false;
    at += ColourTableBytes(bytes[GifLayout::kScreen + GifLayout::kScreenFlags]);
    while (at < bytes.size()) {
        const uint8_t block = bytes[at++];
        if (block == GifLayout::kExtension) {
            if (!SkipSubBlocks(bytes, ++at)) return true;
        } else if (block == GifLayout::kImage) {
            if (at + GifLayout::kDescriptorSize >= bytes.size()) return true;
            at += GifLayout::kDescriptorSize +
                  ColourTableBytes(bytes[at + GifLayout::kDescriptorFlags]) + 1;
            return !SkipSubBlocks(bytes, at);
        } else {
            // The trailer, or bytes that are no block: the codec says what is wrong.
            return false;
        }
    }
    return true;
}

/// Text of C: "#define name_width 16 ... static char name_bits[] = { 0x00, ... };". The codec
/// leaves the bits that the file ends before clear.
bool IsXbmCutShort(std::string_view text) {
    const size_t open = text.find('{');
    return text.starts_with("#define") && open != std::string_view::npos &&
           text.find('}', open) == std::string_view::npos;
}

}  // namespace

std::optional<RowRange> FindRowsOfCutFile(std::span<const uint8_t> bytes, int height) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("BM")) return FindBitmapRows(bytes, height);
    const bool isCut = text.starts_with("GIF8") ? IsGifCutShort(bytes) : IsXbmCutShort(text);
    return isCut ? std::optional(RowRange{0, height}) : std::nullopt;
}

}  // namespace voxtrel::platform
