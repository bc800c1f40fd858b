#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
    /// A descendant font's "W", and "DW" (1000 when absent) for every other code.
    static PdfGlyphWidths ReadComposite(const PdfDictionary& descendant);

    /// Nothing when the font leaves the width to the font program.
    std::optional<float> Find(uint32_t code) const;

private:
    struct Run {
        uint32_t first, last;
        float width;
    };

    void Add(uint32_t first, uint32_t last, float width, float unitsPerEm);

    std::vector<Run> runs_;  ///< In order of their first codes.
    std::optional<float> otherwise_;
};

}  // namespace voxtrel::pdfparser
