#include "geometry/pdfparser/PdfFilters.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

constexpr std::array<uint32_t, 5> kAscii85Weights = {52200625, 614125, 7225, 85, 1};
constexpr char kDelete = 127;
constexpr size_t kInflateWindow = 16384;
constexpr std::string_view kFlateData = "its FlateDecode data ";

/// The zlib format: two bytes of method and flags before the deflate data, and the Adler-32 of
/// what it decodes to after it, most significant byte first.
constexpr size_t kZlibHeaderSize = 2;
constexpr size_t kChecksumSize = 4;
constexpr uint8_t kDeflateMethod = 8;
constexpr uint8_t kMostWindowBits = 7;  ///< Above 8: 32 KiB.
constexpr uint8_t kPresetDictionaryFlag = 0x20;
constexpr unsigned kHeaderCheckDivisor = 31;

void CheckSize(size_t size, size_t maxSize) {
    if (size > maxSize) PdfBudget::FailDecodedBytes();
}

void AppendHighBytes(std::string& out, uint32_t group, size_t count, size_t maxSize) {
    CheckSize(out.size() + count, maxSize);
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<char>(group >> (24 - 8 * i)));
}

/// Why the header cannot begin deflate data, in zlib's words; empty when it can.
std::string_view CheckZlibHeader(std::string_view bytes) {
    if (bytes.size() < kZlibHeaderSize) return "ends early";
    const auto method = static_cast<uint8_t>(bytes[0]);
    const auto flags = static_cast<uint8_t>(bytes[1]);
    if ((method << 8 | flags) % kHeaderCheckDivisor != 0)
        return "is damaged (incorrect header check)";
    if ((method & 0x0F) != kDeflateMethod) return "is damaged (unknown compression method)";
    if (method >> 4 > kMostWindowBits) return "is damaged (invalid window size)";
    // No viewer holds the dictionary that such data was packed with.
    if (flags & kPresetDictionaryFlag) return "needs a preset dictionary";
    return {};
}

uint32_t ReadBigEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<uint8_t>(byte);
    return value;
}

}  // namespace

PdfDecoded DecodeFilter(std::string_view bytes, std::string_view filter, size_t maxSize) {
    if (filter == "ASCII85Decode") return DecodeAscii85(bytes, maxSize);
    if (filter == "FlateDecode") return DecodeFlate(bytes, maxSize);
    return {};
}

PdfDecoded DecodeAscii85(std::string_view bytes, size_t maxSize) {
    PdfDecoded decoded;
    std::string& out = decoded.bytes;
    uint32_t group = 0;
    size_t digits = 0;
    for (const char c : bytes.substr(0, bytes.find("~>"))) {
        if (IsWhitespace(c) || c == kDelete) continue;
        if (c == 'z' && digits == 0) {
            AppendHighBytes(out, 0, 4, maxSize);
            continue;
        }
        if (c < '!' || c > 'u') {
            // The group that the byte breaks into is lost with it.
            decoded.damage = "its ASCII85Decode data is damaged (a character out of range)";
            return decoded;
        }
        group += static_cast<uint32_t>(c - '!') * kAscii85Weights[digits];
        if (++digits == kAscii85Weights.size()) {
            AppendHighBytes(out, group, 4, maxSize);
            group = 0;
            digits = 0;
        }
    }
    // The encoder dropped the low digits of a short last group, which rounded it down.
    if (digits > 0) AppendHighBytes(out, group + kAscii85Weights[digits - 1], digits - 1, maxSize);
    return decoded;
}

// The deflate data is inflated raw, so that a checksum that does not match, which zlib reports as
// damage after all the data has decoded, does not cost the stream: viewers draw it whole.
PdfDecoded DecodeFlate(std::string_view bytes, size_t maxSize) {
    PdfDecoded decoded;
    if (const std::string_view fault = CheckZlibHeader(bytes); !fault.empty()) {
        decoded.damage = std::string(kFlateData) + std::string(fault);
        return decoded;
    }
    bytes.remove_prefix(kZlibHeaderSize);

    z_stream stream{};
    constexpr int kRawDeflate = -MAX_WBITS;
    if (inflateInit2(&stream, kRawDeflate) != Z_OK) {
        throw PdfError("FlateDecode: zlib cannot start: it has no memory left");
    }
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> release(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = std::min<size_t>(bytes.size(), std::numeric_limits<uInt>::max());

    std::string& out = decoded.bytes;
    std::array<char, kInflateWindow> window;
    uLong checksum = adler32(0, nullptr, 0);
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(window.data());
        stream.avail_out = window.size();
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_MEM_ERROR) throw PdfError("FlateDecode: zlib has no memory left");
        const size_t written = window.size() - stream.avail_out;
        CheckSize(out.size() + written, maxSize);
        out.append(window.data(), written);
        checksum = adler32(checksum, reinterpret_cast<const Bytef*>(window.data()), written);
    }
    if (result == Z_DATA_ERROR) {
        decoded.damage = std::string(kFlateData) + "is damaged (" +
                         (stream.msg ? stream.msg : "invalid data") + ")";
    } else if (result != Z_STREAM_END) {
        // Z_BUF_ERROR: the input ran out before the last block.
        decoded.damage = std::string(kFlateData) + "ends early";
    } else {
        const std::string_view stored = bytes.substr(stream.total_in);
        if (stored.size() < kChecksumSize) {
            decoded.checksumFault = "is missing";
        } else if (ReadBigEndian(stored.substr(0, kChecksumSize)) != checksum) {
            decoded.checksumFault = "does not match what it decodes to";
        }
    }
    return decoded;
}

}  // namespace voxtrel::pdfparser
