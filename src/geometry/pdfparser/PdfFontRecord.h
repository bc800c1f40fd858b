#pragma once

#include <string_view>
#include <unordered_map>

namespace voxtrel::pdfparser {

class PdfDictionary;
struct PdfBudget;

/// What drawing text needs of one font resource. It points into its document.
struct PdfFontRecord {
    /// Finds and decodes the embedded font program. Throws PdfError when its stream is corrupt or
    /// passes the budget.
    static PdfFontRecord Setup(const PdfDictionary& font, PdfBudget& budget);

    /// Empty when the font is not embedded; its text is then drawn with the fallback font.
    std::string_view program;
    /// A "Type0" font, whose character codes usually are glyph numbers.
    bool isComposite = false;
};

/// Fonts by resource name, without the slash.
using PdfFontMap = std::unordered_map<std::string_view, PdfFontRecord>;

/// Adds the fonts of a page's resources, replacing earlier ones of the same name.
void LoadFonts(const PdfDictionary& resources, PdfFontMap& fonts, PdfBudget& budget);

}  // namespace voxtrel::pdfparser
