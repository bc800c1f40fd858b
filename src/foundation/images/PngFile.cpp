#include "foundation/images/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "foundation/ScopeExit.h"
#include "foundation/files/Bytes.h"
#include "foundation/files/Files.h"
#include "foundation/math/Convert.h"
#include "platform/image/ImageReducer.h"

namespace voxtrel {
namespace {

constexpr size_t kSignatureBytes = 4;
constexpr png_uint_32 kOpaque = 0xFF;

/// Deflate's best ratio: a file whose data would shrink further cannot hold the picture it claims.
constexpr uint64_t kDeflateMostRatio = 1032;

/// Rendered frames are written by the hundred; higher levels cost more time than they save space.
constexpr int kCompressionLevel = 3;

/// libpng's account of what stopped it, as a phrase of a line that names the picture.
struct PngError {
    std::string reason = "its data ends early";
};

[[noreturn]] void OnError(png_structp, png_const_charp message) {
    throw PngError{std::string("it cannot be decoded: ") + (message ? message : "")};
}

void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep destination, size_t count) {
    auto& reader = *static_cast<ByteReader*>(png_get_io_ptr(png));
    std::ranges::copy(reader.ReadBytes(count), destination);
    if (reader.Failed()) throw PngError();
}

void WriteToMemory(png_structp png, png_bytep source, size_t count) {
    static_cast<ByteWriter*>(png_get_io_ptr(png))->WriteBytes({source, count});
}

/// The filtered rows before deflate: a filter byte and the packed samples each.
uint64_t GetStoredBytes(png_structp png, png_infop info, uint64_t width, uint64_t height) {
    const uint64_t bitsPerPixel =
        uint64_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
    return height * (1 + (width * bitsPerPixel + 7) / 8);
}

/// The library allocates a chunk as long as it claims to be before it reads a byte of it, so a
/// chunk that would end past the end of the file is refused here.
bool ChunksLieWithinTheFile(std::span<const uint8_t> bytes) {
    constexpr size_t kFileSignatureBytes = 8;
    constexpr size_t kLengthAndType = 8;
    constexpr size_t kChecksumBytes = 4;
    for (size_t at = kFileSignatureBytes; at + kLengthAndType <= bytes.size();) {
        const uint64_t length = png_get_uint_32(bytes.data() + at);
        if (length > bytes.size() - at - kLengthAndType) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += kLengthAndType + length + kChecksumBytes;
    }
    return true;
}

Bitmap ReadPixels(png_structp png, png_infop info, size_t fileSize, ImageBudget& budget) {
    png_read_info(png, info);
    const uint64_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!budget.AllowsSize(int64_t(width), int64_t(height))) return {};
    if (GetStoredBytes(png, info, width, height) / kDeflateMostRatio > fileSize) {
        budget.Refuse(platform::kClaimPastTheBytes);
        return {};
    }
    // An interlaced picture is whole before it can be reduced; another is reduced as its rows come.
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    const double rowBytes = double(width) * Bitmap::kChannels;
    const bool reduced = platform::CountHalvings(width, height, budget.KeptSide()) > 0;
    const double working = interlaced && reduced ? rowBytes * double(height) : 4 * rowBytes;
    if (!budget.AllowsPicture(width, height, Bitmap::kChannels, working)) return {};

    png_set_scale_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, kOpaque, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (interlaced) {
        Bitmap whole(static_cast<int>(width), static_cast<int>(height));
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < whole.height; ++y) png_read_row(png, whole.Pixel(0, y), nullptr);
        }
        return platform::ReduceBitmap(std::move(whole), budget.Halvings());
    }
    platform::ImageReducer<uint8_t> reducer(int(width), int(height), budget.Halvings());
    while (!reducer.IsFull()) {
        png_read_row(png, reducer.Row().data(), nullptr);
        reducer.AddRow();
    }
    return platform::TakeImage<Bitmap>(reducer);
}

template <typename Channel>
std::vector<uint8_t> Encode(const std::vector<Channel>& channels, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png_create_info_struct(png);
    const ScopeExit destroy([&] { png_destroy_write_struct(&png, &info); });
    if (!info) return {};

    ByteWriter writer;
    try {
        png_set_write_fn(png, &writer, WriteToMemory, [](png_structp) {});
        png_set_compression_level(png, kCompressionLevel);
        png_set_IHDR(png, info, width, height, 8 * sizeof(Channel), PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_swap(png);
        const size_t rowLength = static_cast<size_t>(width) * Bitmap::kChannels;
        for (int y = 0; y < height; ++y) {
            png_write_row(png, reinterpret_cast<png_const_bytep>(&channels[y * rowLength]));
        }
        png_write_end(png, info);
    } catch (const PngError&) {
        return {};
    }
    return writer.Take();
}

bool SaveEncoded(std::string_view path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && SaveFile(path, bytes);
}

}  // namespace

bool IsPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= kSignatureBytes && png_sig_cmp(bytes.data(), 0, kSignatureBytes) == 0;
}

Bitmap DecodePng(std::span<const uint8_t> bytes) {
    ImageBudget budget;
    return DecodePng(bytes, budget);
}

Bitmap DecodePng(std::span<const uint8_t> bytes, ImageBudget& budget) {
    if (!IsPng(bytes)) {
        budget.Refuse("it is no PNG file: it does not begin with PNG's signature");
        return {};
    }
    if (!ChunksLieWithinTheFile(bytes)) {
        budget.Refuse("it ends inside one of its chunks");
        return {};
    }

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png_create_info_struct(png);
    const ScopeExit destroy([&] { png_destroy_read_struct(&png, &info, nullptr); });
    if (!info) {
        budget.Refuse(platform::kNoMemoryForPicture);
        return {};
    }

    // The claim is weighed against the bytes and the budget, where the library would refuse a
    // side of more than a million pixels.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // What the library inflates, it inflates into a buffer that it allocates at once.
    png_set_chunk_malloc_max(
        png, std::max<png_alloc_size_t>(bytes.size(), platform::kLargestInflatedChunk));

    ByteReader reader(bytes);
    png_set_read_fn(png, &reader, ReadFromMemory);
    try {
        return ReadPixels(png, info, bytes.size(), budget);
    } catch (const PngError& error) {
        budget.Refuse(error.reason);
        return {};
    } catch (const std::bad_alloc&) {
        budget.Refuse(platform::kNoMemoryForPicture);
        return {};
    }
}

std::vector<uint8_t> EncodePng(const Bitmap& bitmap) {
    return Encode(bitmap.pixels, bitmap.width, bitmap.height);
}

bool SavePng(std::string_view path, const Bitmap& bitmap) {
    return SaveEncoded(path, EncodePng(bitmap));
}

bool SavePng(std::string_view path, const FloatImage& image) {
    std::vector<uint16_t> channels(image.pixels.size());
    std::ranges::transform(image.pixels, channels.begin(), [](float value) {
        return TruncateToInt<uint16_t>(value * double{UINT16_MAX} + 0.5);
    });
    return SaveEncoded(path, Encode(channels, image.width, image.height));
}

}  // namespace voxtrel
