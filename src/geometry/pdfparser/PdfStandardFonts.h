#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "geometry/pdfparser/PdfEncodings.h"

namespace voxtrel::pdfparser {

/// What a file may leave out for one of the standard fonts, which every viewer knows: its widths
/// and its own encoding.
struct PdfStandardFont {
    /// By glyph name, in ems.
    std::unordered_map<std::string_view, float> widths;
    /// The glyph name of each code where the file names no encoding.
    PdfCodeNames builtInEncoding{};

    std::optional<float> FindWidth(std::string_view glyphName) const;
};

/// The standard font of this name ("Helvetica-Oblique"), or null for any other name. Safe on any
/// thread.
const PdfStandardFont* FindStandardFont(std::string_view name);

}  // namespace voxtrel::pdfparser
