#pragma once

#include <string>
#include <string_view>

#include "geometry/pdfparser/PdfBudget.h"

/// Stream filters. They throw PdfError on corrupt data.
namespace voxtrel::pdfparser {

/// Undoes the filter with this name. A filter that is not supported gives no bytes. Throws PdfError
/// when the result would pass `maxSize`.
std::string DecodeFilter(std::string_view bytes, std::string_view filter,
                         size_t maxSize = PdfBudget::kMaxDecodedBytes);

std::string DecodeAscii85(std::string_view bytes, size_t maxSize = PdfBudget::kMaxDecodedBytes);

/// Inflates zlib data. Data that ends early gives what it held so far.
std::string DecodeFlate(std::string_view bytes, size_t maxSize = PdfBudget::kMaxDecodedBytes);

}  // namespace voxtrel::pdfparser
