#pragma once

#include <array>
#include <string_view>

namespace voxtrel::pdfparser {

class PdfDictionary;

/// The glyph name that each code of a simple font stands for. An empty name leaves the code to the
/// font's own encoding.
using PdfCodeNames = std::array<std::string_view, 256>;

/// "StandardEncoding", "MacRomanEncoding" or "WinAnsiEncoding"; null for any other name.
const PdfCodeNames* FindStandardEncoding(std::string_view name);

/// The names of a simple font's "Encoding": a standard encoding, or a dictionary of a base
/// encoding and "Differences" from it. `base` stands in where the file names no base encoding.
/// The views point into the file and into the tables of the standard encodings.
PdfCodeNames ReadFontEncoding(const PdfDictionary& font, const PdfCodeNames& base);

}  // namespace voxtrel::pdfparser
