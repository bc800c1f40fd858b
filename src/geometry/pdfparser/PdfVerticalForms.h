#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrel::pdfparser {

/// The glyphs that an OpenType face sets in columns in place of its horizontal ones: brackets and
/// dashes turned a quarter, small kana and punctuation moved to the upper right. They come from the
/// face's "vrt2" feature, or else its "vert" feature, for the default script and language, as
/// viewers take them. Safe on any bytes; read-only after `Read`, so any thread may use it.
class PdfVerticalForms {
public:
    /// Reads a face's "GSUB" table. Empty when the table is malformed or has neither feature.
    static PdfVerticalForms Read(std::string_view gsub);

    bool IsEmpty() const { return lookups_.empty(); }

    /// The glyph that stands in a column for `glyph`; `glyph` itself where there is none.
    unsigned Find(unsigned glyph) const;

private:
    /// A single substitution: each glyph of its coverage table becomes another, by a fixed step
    /// or from a list.
    struct Substitution {
        size_t coverage = 0;
        bool listed = false;
        uint16_t step = 0;
        size_t list = 0;
        size_t listLength = 0;
    };
    /// One lookup's substitutions: the first whose coverage holds a glyph replaces it.
    using Lookup = std::vector<Substitution>;

    bool IsFull() const;
    void ReadLookup(size_t lookup);
    void AddSubstitution(size_t subtable);
    /// Where `glyph` stands in the coverage table at `coverage`; -1 when it is not there.
    int64_t FindCovered(size_t coverage, unsigned glyph) const;

    std::string table_;
    std::vector<Lookup> lookups_;
    size_t subtablesRead_ = 0;
};

}  // namespace voxtrel::pdfparser
