#include "platform/image/CutImages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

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
    static constexpr size_t kScreenSize = 7, kScreenWidth = 0, kScreenFlags = 4;
    static constexpr size_t kDescriptorSize = 9, kLeft = 0, kTop = 2, kWidth = 4, kHeight = 6;
    static constexpr size_t kDescriptorFlags = 8;
    static constexpr uint8_t kExtension = 0x21, kImage = 0x2C;
    static constexpr uint8_t kHasColourTable = 0x80, kColourTableSize = 0x07, kInterlaced = 0x40;
};

/// The codes of a picture's data: a table of at most 4096 strings, codes of at most 12 bits.
constexpr int kLzwCodes = 4096, kLzwLongestCode = 12, kLzwLargestRoot = 8;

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

/// The bits of the sub-blocks from `at` on, lowest first, up to the end of the file.
class SubBlockBits {
public:
    SubBlockBits(std::span<const uint8_t> bytes, size_t at) : bytes_(bytes), at_(at) {}

    /// False where the data ends first.
    bool Take(int count, int& value) {
        while (pendingBits_ < count) {
            if (left_ == 0) {
                if (at_ >= bytes_.size() || bytes_[at_] == 0) return false;
                left_ = bytes_[at_++];
            }
            if (at_ >= bytes_.size()) return false;
            pending_ |= uint32_t(bytes_[at_++]) << pendingBits_;
            pendingBits_ += 8;
            --left_;
        }
        value = int(pending_ & ((1u << count) - 1));
        pending_ >>= count;
        pendingBits_ -= count;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_;
    int left_ = 0;  ///< In the sub-block.
    uint32_t pending_ = 0;
    int pendingBits_ = 0;
};

/// How many pixels the codes that the file holds stand for: only the lengths of the strings are
/// followed, and a code that no decoder takes ends the count, as it ends the picture.
int64_t CountGifPixels(std::span<const uint8_t> bytes, size_t at, int rootBits) {
    const int clear = 1 << rootBits, end = clear + 1;
    std::vector<int64_t> lengths(kLzwCodes, 1);
    int next = clear + 2, codeBits = rootBits + 1, previous = -1;
    int64_t pixels = 0;
    SubBlockBits bits(bytes, at);
    for (int code = 0; bits.Take(codeBits, code) && code != end;) {
        if (code == clear) {
            next = clear + 2;
            codeBits = rootBits + 1;
            previous = -1;
            continue;
        }
        if (code > next || (previous < 0 && code >= clear)) break;
        const int64_t length = code == next ? lengths[previous] + 1 : lengths[code];
        if (previous >= 0 && next < kLzwCodes) {
            lengths[next++] = lengths[previous] + 1;
            if (next == 1 << codeBits && codeBits < kLzwLongestCode) ++codeBits;
        }
        pixels += length;
        previous = code;
    }
    return pixels;
}

uint32_t ReadField(std::span<const uint8_t> bytes, size_t at) {
    return ReadLittle(bytes, at, 2);
}

/// The codec draws the picture's pixels in the order of its data, and leaves those that the file
/// ends before as it filled them at first. Where the picture fills the screen row by row, the rows
/// that the codes reach are those it holds; an interlaced one spreads them over all rows.
std::optional<RowRange> FindGifRows(std::span<const uint8_t> bytes, int height) {
    size_t at = GifLayout::kScreen + GifLayout::kScreenSize;
    if (bytes.size() < at) return std::nullopt;
    const size_t screen = GifLayout::kScreen;
    at += ColourTableBytes(bytes[screen + GifLayout::kScreenFlags]);
    const RowRange all{0, height};
    while (at < bytes.size()) {
        const uint8_t block = bytes[at++];
        if (block == GifLayout::kExtension) {
            if (!SkipSubBlocks(bytes, ++at)) return all;
        } else if (block == GifLayout::kImage) {
            if (at + GifLayout::kDescriptorSize >= bytes.size()) return all;
            const size_t descriptor = at;
            at += GifLayout::kDescriptorSize +
                  ColourTableBytes(bytes[descriptor + GifLayout::kDescriptorFlags]);
            if (at >= bytes.size()) return all;
            const int rootBits = bytes[at++];
            size_t end = at;
            if (SkipSubBlocks(bytes, end)) return std::nullopt;

            const int64_t width = ReadField(bytes, descriptor + GifLayout::kWidth);
            const bool fillsScreen =
                ReadField(bytes, descriptor + GifLayout::kLeft) == 0 &&
                ReadField(bytes, descriptor + GifLayout::kTop) == 0 &&
                width == ReadField(bytes, screen + GifLayout::kScreenWidth) && width > 0 &&
                ReadField(bytes, descriptor + GifLayout::kHeight) == uint32_t(height);
            const bool interlaced =
                bytes[descriptor + GifLayout::kDescriptorFlags] & GifLayout::kInterlaced;
            if (!fillsScreen || interlaced || rootBits < 2 || rootBits > kLzwLargestRoot) {
                return all;
            }
            const int64_t rows = CountGifPixels(bytes, at, rootBits) / width;
            return RowRange{0, int(std::min<int64_t>(rows, height))};
        } else {
            // The trailer, or bytes that are no block: the codec says what is wrong.
            return std::nullopt;
        }
    }
    return all;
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
    if (text.starts_with("GIF8")) return FindGifRows(bytes, height);
    return IsXbmCutShort(text) ? std::optional(RowRange{0, height}) : std::nullopt;
}

}  // namespace voxtrel::platform
