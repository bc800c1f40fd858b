#pragma once

#include <cstdint>
#include <optional>

#include "geometry/pdfparser/PdfEncodings.h"
#include "geometry/pdfparser/PdfRangeMap.h"
#include "geometry/pdfparser/PdfStandardFonts.h"

namespace voxtrel::pdfparser {

class PdfDictionary;

/// The advances that a font dictionary gives its glyphs, in ems. A viewer sets text by these, not
/// by the font program, which may be a stand-in or have other widths.
class PdfGlyphWidths {
public:
    /// A simple font's "Widths" from "FirstChar" on; the descriptor's "MissingWidth" for the codes
    /// outside them. Gives nothing at all when the font has no "Widths". The widths of a Type 3
    /// font are in the units of its "FontMatrix", those of others in thousandths of an em.
    static PdfGlyphWidths ReadSimple(const PdfDictionary& font, const PdfDictionary* descriptor);
    /// The widths of a standard font's glyphs, for the glyph names of a simple font's codes; 0 for
    /// a code whose glyph the font lacks.
    static PdfGlyphWidths ReadStandard(const PdfCodeNames& names, const PdfStandardFont& font);
    /// A descendant font's "W" by CID, and "DW" (1000 when absent) for every other CID.
    static PdfGlyphWidths ReadComposite(const PdfDictionary& descendant);

    /// Nothing when the font leaves the width to the font program.
    std::optional<float> Find(uint32_t code) const;

    /// Whether the font gives any width, so that none is left to the font program.
    bool IsGiven() const { return otherwise_.has_value(); }

private:
    PdfRangeMap<float> runs_;
    std::optional<float> otherwise_;
};

/// Where a glyph of vertical writing hangs from the pen, and how far the pen then moves, in ems
/// and y upward: a descendant font's "W2" and "DW2".
class PdfVerticalMetrics {
public:
    struct Metrics {
        float advance;  ///< Along y: negative, down the column.
        float originX;  ///< The glyph's vertical origin, from its horizontal one.
        float originY;
    };

    static PdfVerticalMetrics Read(const PdfDictionary& descendant);

    /// `width` is the glyph's horizontal advance, half of which centres it where "W2" is silent.
    Metrics Find(uint32_t cid, float width) const;

private:
    struct Entry {
        float advance, originX, originY;
    };

    PdfRangeMap<Entry> runs_;
    /// Without "DW2" a column's glyphs hang 880 units below the pen and move it down by an em.
    float defaultOriginY_ = 0.88f;
    float defaultAdvance_ = -1.0f;
};

}  // namespace voxtrel::pdfparser
