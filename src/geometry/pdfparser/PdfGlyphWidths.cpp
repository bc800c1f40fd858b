/*
 * Turns the width entries of PDF font dictionaries into lookups in ems, for rows and for columns.
 * Each reader fills a range map from codes or CIDs to values and sets apart a default for what the
 * map does not cover; the lookups try the map first and then that default. The composite readers
 * for "W" and "W2" share one template walk, which hands over runs of CIDs with one or three values
 * each. Values are divided by the font's units while reading, so lookups need no further scaling.
 */
#include "geometry/pdfparser/PdfGlyphWidths.h"

#include <array>
#include <cmath>
#include <span>

#include "geometry/pdfparser/PdfObject.h"

namespace voxtrel::pdfparser {
namespace {

constexpr float kGlyphUnitsPerEm = 1000.0f;
constexpr float kDefaultCompositeWidth = 1000.0f;
/// Codes of a composite font have two bytes.
constexpr float kLastCode = 0xFFFF;

/// A number that can be a code: whole, and within two bytes.
std::optional<uint32_t> ReadCode(const PdfObject* object) {
    // A null object, one of another type and an out-of-range number all give nothing. The range
    // test comes before the conversion and is written as a negation, so that NaN fails it too.
    const auto* number = object ? object->As<PdfNumber>() : nullptr;
    if (!number || !(number->value >= 0 && number->value <= kLastCode)) return std::nullopt;
    return static_cast<uint32_t>(std::lround(number->value));
}

std::optional<float> ReadNumber(const PdfObject* object) {
    const auto* number = object ? object->As<PdfNumber>() : nullptr;
    return number ? std::optional(number->value) : std::nullopt;
}

/// How many units of the font's widths make an em: a Type 3 font's matrix says.
float UnitsPerEm(const PdfDictionary& font) {
    // A Type 3 matrix that starts with 0.01 gives 100 units to the em, so a width of 50 becomes
    // 0.5. A first entry that is zero or no number falls back to 1000, which avoids dividing by
    // zero.
    const auto* matrix = font.Find<PdfArray>("FontMatrix");
    if (font.FindName("Subtype") != "Type3" || !matrix || matrix->children.empty()) {
        return kGlyphUnitsPerEm;
    }
    const float scale = ReadNumber(matrix->children.front()).value_or(0);
    return scale != 0 ? 1 / scale : kGlyphUnitsPerEm;
}

/// Walks a "W" or "W2" array, whose entries are "first [values …]", each group of `Count`
/// values for one CID from `first` on, and "first last values", for every CID of the run. Entries
/// that are not numbers end the walk, since what follows them cannot be told apart.
template <size_t Count, typename Take>
void WalkCidRuns(const PdfArray& list, Take take) {
    using Values = std::array<float, Count>;
    const auto readValues = [](std::span<PdfObject* const> entries) -> std::optional<Values> {
        Values values{};
        for (size_t i = 0; i < Count; ++i) {
            const std::optional<float> value = ReadNumber(entries[i]);
            if (!value) return std::nullopt;
            values[i] = *value;
        }
        return values;
    };
    // With `Count` 1, "1 [500 600] 10 20 700" gives 500 to CID 1, 600 to CID 2 and 700 to CIDs 10
    // through 20.
    const std::vector<PdfObject*>& entries = list.children;
    for (size_t i = 0; i + 1 < entries.size();) {
        const std::optional<uint32_t> first = ReadCode(entries[i]);
        if (const auto* each = entries[i + 1]->As<PdfArray>()) {
            const std::span<PdfObject* const> group(each->children);
            // An unreadable first CID skips the whole group, and leftover values too few to fill a
            // group of `Count` are ignored.
            for (size_t at = 0; first && at + Count <= group.size(); at += Count) {
                if (const auto values = readValues(group.subspan(at, Count))) {
                    take(*first + at / Count, *first + at / Count, *values);
                }
            }
            i += 2;
            continue;
        }
        // A run needs two codes and `Count` values; a list cut short of that ends the walk before
        // `subspan` could reach past its end.
        if (i + 2 + Count > entries.size()) break;
        const std::optional<uint32_t> last = ReadCode(entries[i + 1]);
        const auto values = readValues(std::span(entries).subspan(i + 2, Count));
        if (first && last && values && *first <= *last) take(*first, *last, *values);
        i += 2 + Count;
    }
}

}  // namespace

PdfGlyphWidths PdfGlyphWidths::ReadSimple(const PdfDictionary& font,
                                          const PdfDictionary* descriptor) {
    PdfGlyphWidths widths;
    const auto* list = font.Find<PdfArray>("Widths");
    // Leaving `otherwise_` unset makes `Find` return nothing, which tells the caller to use the
    // glyph's own advance.
    if (!list) return widths;
    const float unitsPerEm = UnitsPerEm(font);
    uint32_t code = ReadCode(font.Find("FirstChar")).value_or(0);
    for (const PdfObject* entry : list->children) {
        if (const auto width = ReadNumber(entry)) widths.runs_.Set(code, code, *width / unitsPerEm);
        // The code moves on past an unreadable entry as well, so later widths keep their places;
        // the skipped code gets the default.
        ++code;
    }
    const PdfObject* missing = descriptor ? descriptor->Find("MissingWidth") : nullptr;
    widths.otherwise_ = ReadNumber(missing).value_or(0) / unitsPerEm;
    return widths;
}

PdfGlyphWidths PdfGlyphWidths::ReadStandard(const PdfCodeNames& names,
                                            const PdfStandardFont& font) {
    PdfGlyphWidths widths;
    for (uint32_t code = 0; code < names.size(); ++code) {
        // These widths are stored undivided, so `FindWidth` has to answer in ems.
        if (const auto width = font.FindWidth(names[code])) widths.runs_.Set(code, code, *width);
    }
    widths.otherwise_ = 0;
    return widths;
}

PdfGlyphWidths PdfGlyphWidths::ReadComposite(const PdfDictionary& descendant) {
    PdfGlyphWidths widths;
    // The default is set even without "DW", so a composite font's `Find` has a width for every
    // CID.
    widths.otherwise_ =
        ReadNumber(descendant.Find("DW")).value_or(kDefaultCompositeWidth) / kGlyphUnitsPerEm;
    if (const auto* list = descendant.Find<PdfArray>("W")) {
        WalkCidRuns<1>(*list, [&](uint32_t first, uint32_t last, std::array<float, 1> width) {
            widths.runs_.Set(first, last, width[0] / kGlyphUnitsPerEm);
        });
    }
    return widths;
}

std::optional<float> PdfGlyphWidths::Find(uint32_t code) const {
    if (const auto run = runs_.Find(code)) return run->value;
    return otherwise_;
}

PdfVerticalMetrics PdfVerticalMetrics::Read(const PdfDictionary& descendant) {
    PdfVerticalMetrics metrics;
    const auto* defaults = descendant.Find<PdfArray>("DW2");
    if (defaults && defaults->children.size() == 2) {
        const std::optional<float> originY = ReadNumber(defaults->children[0]);
        const std::optional<float> advance = ReadNumber(defaults->children[1]);
        // The pair is taken whole or not at all: one unreadable number keeps both built-in
        // defaults.
        if (originY && advance) {
            metrics.defaultOriginY_ = *originY / kGlyphUnitsPerEm;
            metrics.defaultAdvance_ = *advance / kGlyphUnitsPerEm;
        }
    }
    if (const auto* list = descendant.Find<PdfArray>("W2")) {
        WalkCidRuns<3>(*list, [&](uint32_t first, uint32_t last, std::array<float, 3> values) {
            // The order is advance, origin x, origin y: "-1000 250 772" becomes -1, 0.25 and
            // 0.772.
            metrics.runs_.Set(first, last,
                              Entry{values[0] / kGlyphUnitsPerEm, values[1] / kGlyphUnitsPerEm,
                                    values[2] / kGlyphUnitsPerEm});
        });
    }
    return metrics;
}

PdfVerticalMetrics::Metrics PdfVerticalMetrics::Find(uint32_t cid, float width) const {
    if (const auto run = runs_.Find(cid)) {
        return {run->value.advance, run->value.originX, run->value.originY};
    }
    // A glyph 0.6 em wide gets an origin x of 0.3; `width` plays no part when a run covers the
    // CID.
    return {defaultAdvance_, width / 2, defaultOriginY_};
}

}  // namespace voxtrel::pdfparser
