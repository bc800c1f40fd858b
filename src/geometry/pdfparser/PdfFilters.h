#pragma once

#include <string>
#include <string_view>

#include "geometry/pdfparser/PdfBudget.h"

/// Stream filters. Damaged data gives what decodes before the damage, as viewers draw it.
namespace voxtrel::pdfparser {

/// What a filter made of a stream's data.
struct PdfDecoded {
    std::string bytes;
    /// Why `bytes` end before the data does, as a phrase that names the filter: "its FlateDecode
    /// data ends early". What follows is lost. Empty when the data decoded to its end.
    std::string damage;
    /// Of deflate data that decodes to its end, why its checksum does not hold: "is missing", or
    /// "does not match what it decodes to". Empty when it holds, or the data is damaged.
    std::string_view checksumFault;
};

/// Undoes the filter with this name. A filter that is not supported gives no bytes. Throws PdfError
/// when the result would pass `maxSize`.
PdfDecoded DecodeFilter(std::string_view bytes, std::string_view filter,
                        size_t maxSize = PdfBudget::kMaxDecodedBytes);

PdfDecoded DecodeAscii85(std::string_view bytes, size_t maxSize = PdfBudget::kMaxDecodedBytes);

/// Inflates zlib data.
PdfDecoded DecodeFlate(std::string_view bytes, size_t maxSize = PdfBudget::kMaxDecodedBytes);

}  // namespace voxtrel::pdfparser
