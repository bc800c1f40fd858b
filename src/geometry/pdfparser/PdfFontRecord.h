#pragma once

#include <string_view>
#include <unordered_map>

#include "geometry/pdfparser/PdfEncodings.h"
#include "geometry/pdfparser/PdfGlyphWidths.h"
#include "geometry/pdfparser/PdfStandInFont.h"

namespace voxtrel::pdfparser {

class PdfDictionary;
struct PdfBudget;

/// What drawing text needs of one font resource. It points into its document.
struct PdfFontRecord {
    /// Finds and decodes the embedded font program. Throws PdfError when its stream is corrupt or
    /// passes the budget.
    static PdfFontRecord Setup(const PdfDictionary& font, PdfBudget& budget);

    /// Empty when the font is not embedded; its text is then drawn with a stand-in.
    std::string_view program;
    /// Which font stands in when there is no program, or it cannot be opened.
    PdfFontName name;
    /// A "Type0" font, whose character codes have two bytes and are glyph numbers.
    bool isComposite = false;
    /// A simple font whose glyphs lie outside the standard Latin set, so that its codes go to the
    /// program's own character map rather than through glyph names.
    bool isSymbolic = false;
    /// For a simple font, the glyph name of each code.
    PdfCodeNames glyphNames{};
    PdfGlyphWidths widths;
};

/// Fonts by resource name, without the slash.
using PdfFontMap = std::unordered_map<std::string_view, PdfFontRecord>;

/// Adds the fonts of a page's resources, replacing earlier ones of the same name.
void LoadFonts(const PdfDictionary& resources, PdfFontMap& fonts, PdfBudget& budget);

}  // namespace voxtrel::pdfparser
