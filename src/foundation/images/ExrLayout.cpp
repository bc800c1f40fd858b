#include "foundation/images/ExrLayout.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <ImfCompression.h>

#include "foundation/images/Images.h"
#include "platform/image/ImageLimits.h"

namespace voxtrel {
namespace {

constexpr uint32_t kMagic = 20000630;
constexpr uint32_t kTiledFlag = 0x200;
constexpr uint32_t kLongNamesFlag = 0x400;
constexpr uint32_t kDeepFlag = 0x800;
constexpr uint32_t kMultiPartFlag = 0x1000;
constexpr size_t kShortNameLength = 31;
constexpr size_t kLongNameLength = 255;
constexpr size_t kOffsetBytes = sizeof(uint64_t);
/// Before its data a chunk gives its place, and its size.
constexpr size_t kScanlineChunkHeader = 2 * sizeof(int32_t);
constexpr size_t kTileChunkHeader = 5 * sizeof(int32_t);

/// Per compression, in the library's numbering: the scanlines of a chunk, and the best ratio of
/// stored to compressed bytes, somewhat above what the method can reach.
struct Compression {
    int64_t linesPerChunk;
    double mostRatio;
};
constexpr std::array<Compression, 10> kCompressions = {{
    {1, 1},        // none
    {1, 64},       // run lengths: 128 bytes in 2
    {1, 4096},     // deflate, a scanline a chunk; deflate alone stops at 1032
    {16, 4096},    // deflate
    {32, 4096},    // wavelet and Huffman with runs
    {16, 4096},    // 24-bit floats, then deflate
    {32, 3},       // 4 x 4 blocks of 32 bytes in 14
    {32, 11},      // the same, flat blocks in 3
    {32, 65536},   // lossy transform, then deflate
    {256, 65536},  // the same in larger chunks
}};
/// What a newer library knows and we do not: the most memory for a chunk, the fewest bytes.
constexpr Compression kUnknownCompression = {256, 65536};

const Compression& Describe(int compression) {
    return size_t(compression) < kCompressions.size() ? kCompressions[compression]
                                                      : kUnknownCompression;
}

/// A text ended by a zero byte, at most `longest` long.
std::optional<std::string> ReadName(ByteReader& reader, size_t longest) {
    std::string name;
    for (;;) {
        const auto letter = reader.Read<char>();
        if (reader.Failed() || name.size() > longest) return std::nullopt;
        if (letter == 0) return name;
        name.push_back(letter);
    }
}

std::optional<double> ReadChannelBytes(ByteView value) {
    ByteReader reader(value);
    constexpr std::array<double, 3> kSampleBytes = {4, 2, 4};  // uint, half, float
    double total = 0;
    for (;;) {
        const std::optional<std::string> name = ReadName(reader, kLongNameLength);
        if (!name) return std::nullopt;
        if (name->empty()) return total;
        const auto type = reader.Read<uint32_t>();
        reader.ReadBytes(4);  // linear flag and reserved bytes
        const auto xSampling = reader.Read<int32_t>(), ySampling = reader.Read<int32_t>();
        if (reader.Failed() || type >= kSampleBytes.size() || xSampling < 1 || ySampling < 1) {
            return std::nullopt;
        }
        total += kSampleBytes[type] / (double(xSampling) * ySampling);
    }
}

/// The values that the library reads by their type and not by their stated size.
struct FixedType {
    std::string_view name;
    size_t bytes;
};
constexpr FixedType kFixedTypes[] = {
    {"box2i", 16},
    {"box2f", 16},
    {"chromaticities", 32},
    {"compression", 1},
    {"deepImageState", 1},
    {"double", 8},
    {"envmap", 1},
    {"float", 4},
    {"int", 4},
    {"keycode", 28},
    {"lineOrder", 1},
    {"m33f", 36},
    {"m33d", 72},
    {"m44f", 64},
    {"m44d", 128},
    {"rational", 8},
    {"tiledesc", 9},
    {"timecode", 8},
    {"v2i", 8},
    {"v2f", 8},
    {"v2d", 16},
    {"v3i", 12},
    {"v3f", 12},
    {"v3d", 24},
};

/// A list of texts, each after its length, that must fill the value exactly.
bool IsTextList(ByteView value) {
    ByteReader reader(value);
    while (reader.Remaining() > 0) {
        const auto length = reader.Read<int32_t>();
        if (length < 0) return false;
        reader.ReadBytes(length);
    }
    return !reader.Failed();
}

/// A preview picture: its size, then four bytes a pixel.
bool IsPreview(ByteView value) {
    ByteReader reader(value);
    const uint64_t width = reader.Read<uint32_t>(), height = reader.Read<uint32_t>();
    return !reader.Failed() && width * height * 4 == reader.Remaining();
}

bool IsChannelList(ByteView value) {
    ByteReader reader(value);
    for (;;) {
        const std::optional<std::string> name = ReadName(reader, kLongNameLength);
        if (!name) return false;
        if (name->empty()) return reader.Remaining() == 0;
        reader.ReadBytes(16);  // type, linear flag, reserved bytes and the two samplings
        if (reader.Failed()) return false;
    }
}

/// Whether the library, reading the value by its type, stops where the stated size ends. Where it
/// would not, it reads the rest of the header out of step with us, and trusts sizes that we never
/// checked.
bool FillsItsSize(std::string_view type, ByteView value) {
    if (type == "chlist") return IsChannelList(value);
    if (type == "preview") return IsPreview(value);
    if (type == "stringvector") return IsTextList(value);
    if (type == "floatvector") return value.size() % sizeof(float) == 0;
    const auto fixed = std::ranges::find(kFixedTypes, type, &FixedType::name);
    return fixed == std::end(kFixedTypes) || fixed->bytes == value.size();
}

struct PartHeader {
    ExrLayout layout;
    bool hasWindow = false;
    bool hasChannels = false;
    bool deep = false;
    int64_t storedChunkCount = -1;
};

bool ReadAttribute(PartHeader& part, std::string_view name, std::string_view type, ByteView value) {
    ByteReader reader(value);
    ExrLayout& layout = part.layout;
    if (name == "dataWindow" && type == "box2i") {
        const auto minX = reader.Read<int32_t>(), minY = reader.Read<int32_t>();
        const auto maxX = reader.Read<int32_t>(), maxY = reader.Read<int32_t>();
        layout.width = int64_t{maxX} - minX + 1;
        layout.height = int64_t{maxY} - minY + 1;
        part.hasWindow = true;
    } else if (name == "compression" && type == "compression") {
        layout.compression = reader.Read<uint8_t>();
        if (layout.compression >= Imf::NUM_COMPRESSION_METHODS) return false;
    } else if (name == "channels" && type == "chlist") {
        const std::optional<double> bytes = ReadChannelBytes(value);
        if (!bytes) return false;
        layout.bytesPerPixel = *bytes;
        part.hasChannels = true;
    } else if (name == "tiles" && type == "tiledesc") {
        layout.tileWidth = reader.Read<uint32_t>();
        layout.tileHeight = reader.Read<uint32_t>();
        layout.tiled = true;
    } else if (name == "type" && type == "string") {
        part.deep = BytesAsText(value).starts_with("deep");
    } else if (name == "chunkCount" && type == "int") {
        part.storedChunkCount = reader.Read<int32_t>();
    }
    return !reader.Failed();
}

/// One header, up to the zero byte that ends it. Empty when it breaks off or says nonsense.
std::optional<PartHeader> ReadHeader(ByteReader& reader, size_t longestName, bool tiled) {
    PartHeader part;
    part.layout.tiled = tiled;
    for (;;) {
        const std::optional<std::string> name = ReadName(reader, longestName);
        if (!name) return std::nullopt;
        if (name->empty()) return part;
        const std::optional<std::string> type = ReadName(reader, longestName);
        const auto size = reader.Read<int32_t>();
        if (!type || size < 0 || !reader.Expect(size, 1)) return std::nullopt;
        const ByteView value = reader.ReadBytes(size);
        if (!FillsItsSize(*type, value) || !ReadAttribute(part, *name, *type, value)) {
            return std::nullopt;
        }
    }
}

constexpr char kDamagedHeader[] = "its header is damaged";
constexpr char kDeep[] = "it holds deep pixels, which are not read: save it flat";

/// The size is weighed before anything is counted by it. Empty when the part is sound, else why it
/// is not.
std::string FindFault(const PartHeader& part) {
    const ExrLayout& layout = part.layout;
    if (part.deep) return kDeep;
    if (!part.hasWindow || !part.hasChannels) return kDamagedHeader;
    if (!IsPlausibleImageSize(layout.width, layout.height)) {
        return platform::DescribeImplausibleSize(layout.width, layout.height);
    }
    if (layout.tiled && (layout.tileWidth <= 0 || layout.tileHeight <= 0)) return kDamagedHeader;
    return {};
}

std::optional<ExrLayout> Refuse(std::string& refusal, std::string reason) {
    refusal = std::move(reason);
    return std::nullopt;
}

}  // namespace

int64_t ExrLayout::CountChunks() const {
    auto divideUp = [](int64_t a, int64_t b) { return (a + b - 1) / b; };
    if (tiled) return divideUp(width, tileWidth) * divideUp(height, tileHeight);
    return divideUp(height, Describe(compression).linesPerChunk);
}

double ExrLayout::ChunkBytes() const {
    return ChunkPixels() * bytesPerPixel;
}

double ExrLayout::ChunkPixels() const {
    return double(tiled ? tileWidth : width) * double(ChunkRows());
}

int64_t ExrLayout::ChunkRows() const {
    return tiled ? tileHeight : Describe(compression).linesPerChunk;
}

bool ExrLayout::FitsIn(size_t fileSize) const {
    if (headersEnd > fileSize) return false;
    const double rest = double(fileSize - headersEnd);
    const double stored = double(width) * double(height) * bytesPerPixel;
    const double perChunk = kOffsetBytes + (tiled ? kTileChunkHeader : kScanlineChunkHeader);
    return double(CountChunks()) * perChunk + stored / Describe(compression).mostRatio <= rest;
}

std::optional<ExrLayout> ReadExrLayout(ByteView bytes) {
    std::string ignored;
    return ReadExrLayout(bytes, ignored);
}

std::optional<ExrLayout> ReadExrLayout(ByteView bytes, std::string& refusal) {
    ByteReader reader(bytes);
    const auto magic = reader.Read<uint32_t>(), version = reader.Read<uint32_t>();
    if (reader.Failed() || magic != kMagic) return Refuse(refusal, "it is no OpenEXR file");
    if (version & kDeepFlag) return Refuse(refusal, kDeep);
    const size_t longestName = (version & kLongNamesFlag) ? kLongNameLength : kShortNameLength;
    const bool multiPart = version & kMultiPartFlag;

    // A file of several parts ends its list of headers with an empty one. The library sizes the
    // offset table of every part, so each must fit.
    std::vector<PartHeader> parts;
    for (;;) {
        std::optional<PartHeader> part = ReadHeader(reader, longestName, version & kTiledFlag);
        if (!part) return Refuse(refusal, kDamagedHeader);
        if (std::string fault = FindFault(*part); !fault.empty()) {
            return Refuse(refusal, std::move(fault));
        }
        parts.push_back(*part);
        if (!multiPart) break;
        const size_t offset = bytes.size() - reader.Remaining();
        if (offset < bytes.size() && bytes[offset] == 0) {
            reader.ReadBytes(1);
            break;
        }
    }

    const size_t headersEnd = bytes.size() - reader.Remaining();
    double offsetBytes = 0;
    for (PartHeader& part : parts) {
        part.layout.headersEnd = headersEnd;
        if (!part.layout.FitsIn(bytes.size())) return Refuse(refusal, platform::kClaimPastTheBytes);
        const int64_t chunks = std::max(part.layout.CountChunks(), part.storedChunkCount);
        offsetBytes += double(chunks) * kOffsetBytes;
    }
    if (offsetBytes > double(bytes.size() - headersEnd)) {
        return Refuse(refusal, platform::kClaimPastTheBytes);
    }
    return parts.front().layout;
}

}  // namespace voxtrel
