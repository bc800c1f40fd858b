#include "foundation/images/HdrImage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "platform/image/ImageReducer.h"
#include "platform/system/MappedFile.h"

namespace voxtrel {
namespace {

using Rgbe = std::array<uint8_t, 4>;

/// Why a file is refused whose first scanline does not decode.
constexpr char kDamagedScanline[] =
    "it cannot be decoded: its first scanline is missing or damaged";

constexpr std::string_view kMagic = "#?RADIANCE";
constexpr size_t kMaxResolutionLine = 200;

constexpr size_t kMinAdaptiveWidth = 8;
constexpr size_t kMaxAdaptiveWidth = 32767;
constexpr uint8_t kAdaptiveMarker = 2;
constexpr uint8_t kRunFlag = 128;
constexpr int kMaxRepeatShift = 32;
constexpr int kExponentBias = 128 + 8;  // The mantissas count 256ths.

void SkipBlanks(std::string_view& text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
}

/// Takes, for example, "-Y 512" off the front of the text.
bool ParseAxis(std::string_view& text, std::string_view axis, int32_t& size) {
    if (!text.starts_with(axis)) return false;
    text.remove_prefix(axis.size());
    SkipBlanks(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    text.remove_prefix(end - text.data());
    SkipBlanks(text);
    return error == std::errc() && size > 0;
}

/// Leaves `bytes` at the first scanline; or says why the header is none.
std::string ParseHeader(std::span<const uint8_t>& bytes, int32_t& width, int32_t& height) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!text.starts_with(kMagic))
        return "it is no Radiance file: it does not begin with #?RADIANCE";
    const size_t headerEnd = text.find("\n\n");
    if (headerEnd == text.npos) return "it ends inside its header";

    const size_t lineStart = headerEnd + 2;
    const size_t lineLength = text.substr(lineStart, kMaxResolutionLine).find('\n');
    if (lineLength == text.npos)
        return "it ends inside its resolution line, or that line is too long";
    std::string_view line = text.substr(lineStart, lineLength);
    bytes = bytes.subspan(lineStart + lineLength + 1);
    if (ParseAxis(line, "-Y", height) && ParseAxis(line, "+X", width)) return {};
    // Only the orientation that nearly every writer uses is read.
    return "its resolution line is not \"-Y height +X width\": save it top row first, left to "
           "right";
}

/// A short file is legal, so its length alone cannot bound the picture; but only so far.
bool FitsInBytes(int64_t width, int64_t height, size_t byteCount) {
    return width * height <= std::max(int64_t(byteCount) * platform::kMostPixelsPerByte,
                                      platform::kPixelsAlwaysAllowed);
}

/// One component of the adaptive encoding: runs and literal packets.
bool ReadComponent(std::span<const uint8_t>& bytes, std::span<Rgbe> line, int component) {
    while (!line.empty()) {
        if (bytes.empty()) return false;
        const bool isRun = bytes[0] > kRunFlag;
        const size_t count = isRun ? bytes[0] - kRunFlag : bytes[0];
        const size_t packetSize = 1 + (isRun ? 1 : count);
        if (count > line.size() || packetSize > bytes.size()) return false;
        for (size_t i = 0; i < count; ++i) line[i][component] = bytes[isRun ? 1 : 1 + i];
        line = line.subspan(count);
        bytes = bytes.subspan(packetSize);
    }
    return true;
}

/// The old encoding: whole pixels, of which (1, 1, 1, n) repeats the previous one. Each further
/// repeat in a row gives the next byte of the count.
bool ReadOldScanline(std::span<const uint8_t>& bytes, std::span<Rgbe> line) {
    int shift = 0;
    for (size_t x = 0; x < line.size();) {
        if (bytes.size() < sizeof(Rgbe)) return false;
        const Rgbe pixel = {bytes[0], bytes[1], bytes[2], bytes[3]};
        bytes = bytes.subspan(sizeof(Rgbe));
        if (pixel[0] == 1 && pixel[1] == 1 && pixel[2] == 1) {
            const uint64_t count = uint64_t(pixel[3]) << shift;
            if (x == 0 || count > line.size() - x) return false;
            std::fill_n(line.begin() + x, count, line[x - 1]);
            x += count;
            shift = std::min(shift + 8, kMaxRepeatShift);
        } else {
            line[x++] = pixel;
            shift = 0;
        }
    }
    return true;
}

bool ReadScanline(std::span<const uint8_t>& bytes, std::span<Rgbe> line) {
    const bool adaptive = line.size() >= kMinAdaptiveWidth && line.size() <= kMaxAdaptiveWidth &&
                          bytes.size() >= sizeof(Rgbe) && bytes[0] == kAdaptiveMarker &&
                          bytes[1] == kAdaptiveMarker && bytes[2] < kRunFlag;
    if (!adaptive) return ReadOldScanline(bytes, line);

    bytes = bytes.subspan(sizeof(Rgbe));
    for (int component = 0; component < 4; ++component) {
        if (!ReadComponent(bytes, line, component)) return false;
    }
    return true;
}

void ConvertScanline(std::span<const Rgbe> line, float* rgba) {
    static const auto kScales = [] {
        std::array<float, 256> scales;
        for (int e = 0; e < 256; ++e) scales[e] = std::ldexp(1.0f, e - kExponentBias);
        return scales;
    }();
    for (const Rgbe& pixel : line) {
        for (int c = 0; c < 3; ++c) *rgba++ = float(pixel[c]) * kScales[pixel[3]];
        *rgba++ = 1.0f;
    }
}

/// Told how far the scanlines have been read, as they are read.
using ReadUpTo = std::function<void(size_t)>;

bool DecodeRows(HdrImage& image, std::span<const uint8_t> file, ImageBudget& budget,
                const ReadUpTo& readUpTo) {
    std::span<const uint8_t> bytes = file;
    int32_t columns = 0;
    int32_t rows = 0;
    if (std::string fault = ParseHeader(bytes, columns, rows); !fault.empty()) {
        budget.Refuse(std::move(fault));
        return false;
    }
    if (!budget.AllowsSize(columns, rows)) return false;
    if (!FitsInBytes(columns, rows, bytes.size())) {
        budget.Refuse(platform::kClaimPastTheBytes);
        return false;
    }
    // A scanline as stored, and the rows of the reduction.
    const double lineBytes = double(columns) * sizeof(Rgbe);
    const double pixelBytes = HdrImage::kChannels * sizeof(float);
    const bool reduced = platform::CountHalvings(columns, rows, budget.KeptSide()) > 0;
    const double reductionBytes = reduced ? 4 * double(columns) * pixelBytes : 0;
    if (!budget.AllowsPicture(columns, rows, pixelBytes, lineBytes + reductionBytes)) return false;

    // The picture is allocated only once its first scanline has been read: a header alone, or
    // one with nothing but damage behind it, is no picture.
    std::vector<Rgbe> line;
    const auto readScanline = [&] {
        const bool read = ReadScanline(bytes, line);
        readUpTo(size_t(bytes.data() - file.data()));
        return read;
    };
    try {
        line.resize(columns);
        if (!readScanline()) {
            budget.Refuse(kDamagedScanline);
            return false;
        }
        platform::ImageReducer<float> reducer(columns, rows, budget.Halvings());
        ConvertScanline(line, reducer.Row().data());
        reducer.AddRow();
        int y = 1;
        for (; y < rows && !reducer.IsFull() && readScanline(); ++y) {
            ConvertScanline(line, reducer.Row().data());
            reducer.AddRow();
        }
        // The rows past the first that cannot be read stay black, and the line says so.
        if (y < rows && !reducer.IsFull()) {
            budget.NoteDamage("only " + std::to_string(y) + " of its " + std::to_string(rows) +
                              " rows can be read");
        }
        static_cast<FloatImage&>(image) = platform::TakeImage<FloatImage>(reducer);
    } catch (const std::bad_alloc&) {
        budget.Refuse(platform::kNoMemoryForPicture);
        image = {};
        return false;
    }
    return true;
}

}  // namespace

bool HdrImage::Load(std::string_view path) {
    ImageBudget budget;
    return Load(path, budget);
}

bool HdrImage::Load(std::string_view path, ImageBudget& budget) {
    // The file is read once, and its pages go as its scanlines are decoded, so that the picture
    // takes little more than what is kept.
    platform::MappedFile file(path, platform::MappedFile::Mode::Read);
    const auto forget = [&file](size_t offset) { file.ForgetBefore(offset); };
    if (DecodeRows(*this, file.Bytes(), budget, forget) && file.IsIntact()) return true;
    *this = {};
    return false;
}

bool HdrImage::Decode(std::span<const uint8_t> bytes) {
    ImageBudget budget;
    return Decode(bytes, budget);
}

bool HdrImage::Decode(std::span<const uint8_t> bytes, ImageBudget& budget) {
    *this = {};
    return DecodeRows(*this, bytes, budget, [](size_t) {});
}

}  // namespace voxtrel
