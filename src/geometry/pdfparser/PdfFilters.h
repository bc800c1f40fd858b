#pragma once

#include <string>
#include <string_view>

/// Stream filters. They throw PdfError on corrupt data.
namespace voxtrel::pdfparser {

/// Deflate packs a thousand to one, so a small file could otherwise take all memory.
inline constexpr size_t kMaxInflatedSize = size_t{256} << 20;

/// Undoes the filter with this name. A filter that is not supported gives no bytes.
std::string DecodeFilter(std::string_view bytes, std::string_view filter);

std::string DecodeAscii85(std::string_view bytes);

/// Inflates zlib data. Data that ends early gives what it held so far.
std::string DecodeFlate(std::string_view bytes, size_t maxSize = kMaxInflatedSize);

}  // namespace voxtrel::pdfparser
