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

void CheckSize(size_t size, size_t maxSize) {
    if (size > maxSize) PdfBudget::FailDecodedBytes();
}

void AppendHighBytes(std::string& out, uint32_t group, size_t count, size_t maxSize) {
    CheckSize(out.size() + count, maxSize);
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<char>(group >> (24 - 8 * i)));
}

}  // namespace

std::string DecodeFilter(std::string_view bytes, std::string_view filter, size_t maxSize) {
    if (filter == "ASCII85Decode") return DecodeAscii85(bytes, maxSize);
    if (filter == "FlateDecode") return DecodeFlate(bytes, maxSize);
    return {};
}

std::string DecodeAscii85(std::string_view bytes, size_t maxSize) {
    std::string out;
    uint32_t group = 0;
    size_t digits = 0;
    for (const char c : bytes.substr(0, bytes.find("~>"))) {
        if (IsWhitespace(c) || c == kDelete) continue;
        if (c == 'z' && digits == 0) {
            AppendHighBytes(out, 0, 4, maxSize);
            continue;
        }
        if (c < '!' || c > 'u') throw PdfError("ASCII85Decode: char out of range");
        group += static_cast<uint32_t>(c - '!') * kAscii85Weights[digits];
        if (++digits == kAscii85Weights.size()) {
            AppendHighBytes(out, group, 4, maxSize);
            group = 0;
            digits = 0;
        }
    }
    // The encoder dropped the low digits of a short last group, which rounded it down.
    if (digits > 0) AppendHighBytes(out, group + kAscii85Weights[digits - 1], digits - 1, maxSize);
    return out;
}

std::string DecodeFlate(std::string_view bytes, size_t maxSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw PdfError("FlateDecore: zip init error");
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> release(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = std::min<size_t>(bytes.size(), std::numeric_limits<uInt>::max());

    std::string out;
    std::array<char, kInflateWindow> window;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(window.data());
        stream.avail_out = window.size();
        const int result = inflate(&stream, Z_NO_FLUSH);
        const size_t written = window.size() - stream.avail_out;
        if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR) {
            throw PdfError("FlateDecore: zip error");
        }
        CheckSize(out.size() + written, maxSize);
        out.append(window.data(), written);
    } while (stream.avail_out == 0);
    return out;
}

}  // namespace voxtrel::pdfparser
