#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "geometry/pdfparser/PdfCMap.h"
#include "geometry/pdfparser/PdfContour.h"
#include "geometry/pdfparser/PdfEncodings.h"
#include "geometry/pdfparser/PdfGlyphWidths.h"
#include "geometry/pdfparser/PdfStandInFont.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {

class PdfDictionary;
struct PdfBudget;

/// What drawing text needs of one font resource. It points into its document.
struct PdfFontRecord {
    /// Finds and decodes the embedded font program, and reads how codes select glyphs and how wide
    /// those are. What it cannot read goes to `notes`. Throws PdfError when a stream is corrupt or
    /// passes the budget.
    static PdfFontRecord Setup(const PdfDictionary& font, PdfBudget& budget, PdfNotes& notes);

    /// Empty when the font is not embedded, or its program decodes to nothing; its text is then
    /// drawn with a stand-in.
    std::string_view program;
    /// Whether the file holds a program of the font, which may still not be readable.
    bool isEmbedded = false;
    /// Which font stands in when there is no program, or it cannot be opened.
    PdfFontName name;
    /// The name under which the page's resources list it ("F1"), without the slash.
    std::string_view resourceName;
    /// A "Type0" font, whose codes select glyphs by CID through `cmap`.
    bool isComposite = false;
    /// A simple font whose glyphs lie outside the standard Latin set, so that its codes go to the
    /// program's own character map rather than through glyph names.
    bool isSymbolic = false;
    /// A font whose glyphs the file draws itself, and names as it likes.
    bool isType3 = false;
    /// For a simple font, the glyph name of each code.
    PdfCodeNames glyphNames{};
    /// Where a simple font gives no widths of its own, those of the standard font that it names.
    PdfGlyphWidths widths;
    /// For a composite font: how its strings split into codes, and which CID each selects.
    PdfCMap cmap = PdfCMap::Identity();
    /// For a composite TrueType font, its "CIDToGIDMap" stream: the glyph number of each CID in two
    /// bytes. Empty when CIDs are glyph numbers.
    std::string_view cidToGid;
    /// For a composite font, the character collection of its CIDs, "Adobe-Japan1": that of its
    /// predefined CMap, or else the one that its "CIDSystemInfo" names; empty when neither says.
    std::string collection;
    /// The collection that its "CIDSystemInfo" names, whose glyphs an embedded program has and in
    /// whose language a stand-in is chosen. A file may name a CMap of another.
    std::string fontCollection;
    /// For a composite font that writes in columns.
    PdfVerticalMetrics vertical;
    /// How a Type 3 font's glyph space lies in text space, scaled so that its widths' em is one:
    /// the stand-in's glyphs are drawn through it. Null for other fonts.
    std::optional<PdfMatrix> glyphMatrix;
};

/// Fonts by resource name, without the slash.
using PdfFontMap = std::unordered_map<std::string_view, PdfFontRecord>;

/// Adds the fonts of a page's resources, replacing earlier ones of the same name.
void LoadFonts(const PdfDictionary& resources, PdfFontMap& fonts, PdfBudget& budget,
               PdfNotes& notes);

}  // namespace voxtrel::pdfparser
