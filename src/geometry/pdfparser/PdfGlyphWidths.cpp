#include "geometry/pdfparser/PdfGlyphWidths.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/pdfparser/PdfObject.h"

namespace voxtrel::pdfparser {
namespace {

constexpr float kGlyphUnitsPerEm = 1000.0f;
constexpr float kDefaultCompositeWidth = 1000.0f;
/// Codes of a composite font have two bytes.
constexpr float kLastCode = 0xFFFF;

/// A number that can be a code: whole, and within two bytes.
std::optional<uint32_t> ReadCode(const PdfObject* object) {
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
    const auto* matrix = font.Find<PdfArray>("FontMatrix");
    if (font.FindName("Subtype") != "Type3" || !matrix || matrix->children.empty()) {
        return kGlyphUnitsPerEm;
    }
    const float scale = ReadNumber(matrix->children.front()).value_or(0);
    return scale != 0 ? 1 / scale : kGlyphUnitsPerEm;
}

}  // namespace

PdfGlyphWidths PdfGlyphWidths::ReadSimple(const PdfDictionary& font,
                                          const PdfDictionary* descriptor) {
    PdfGlyphWidths widths;
    const auto* list = font.Find<PdfArray>("Widths");
    if (!list) return widths;
    const float unitsPerEm = UnitsPerEm(font);
    uint32_t code = ReadCode(font.Find("FirstChar")).value_or(0);
    for (const PdfObject* entry : list->children) {
        if (const auto width = ReadNumber(entry)) widths.Add(code, code, *width, unitsPerEm);
        ++code;
    }
    const PdfObject* missing = descriptor ? descriptor->Find("MissingWidth") : nullptr;
    widths.otherwise_ = ReadNumber(missing).value_or(0) / unitsPerEm;
    return widths;
}

// "W" holds "code [width width …]", for codes from that one on, and "first last width".
PdfGlyphWidths PdfGlyphWidths::ReadComposite(const PdfDictionary& descendant) {
    PdfGlyphWidths widths;
    widths.otherwise_ =
        ReadNumber(descendant.Find("DW")).value_or(kDefaultCompositeWidth) / kGlyphUnitsPerEm;
    const auto* list = descendant.Find<PdfArray>("W");
    if (!list) return widths;
    const std::vector<PdfObject*>& entries = list->children;
    for (size_t i = 0; i + 1 < entries.size();) {
        const std::optional<uint32_t> first = ReadCode(entries[i]);
        if (const auto* each = entries[i + 1]->As<PdfArray>()) {
            uint32_t code = first.value_or(0);
            for (const PdfObject* entry : each->children) {
                if (const auto width = ReadNumber(entry); width && first) {
                    widths.Add(code, code, *width, kGlyphUnitsPerEm);
                }
                ++code;
            }
            i += 2;
            continue;
        }
        if (i + 2 >= entries.size()) break;
        const std::optional<uint32_t> last = ReadCode(entries[i + 1]);
        const std::optional<float> width = ReadNumber(entries[i + 2]);
        if (first && last && width && *first <= *last) {
            widths.Add(*first, *last, *width, kGlyphUnitsPerEm);
        }
        i += 3;
    }
    std::ranges::stable_sort(widths.runs_, {}, &Run::first);
    return widths;
}

void PdfGlyphWidths::Add(uint32_t first, uint32_t last, float width, float unitsPerEm) {
    runs_.push_back({first, last, width / unitsPerEm});
}

// Runs of a sound file do not overlap; where they do, the one that starts later holds.
std::optional<float> PdfGlyphWidths::Find(uint32_t code) const {
    const auto next = std::ranges::upper_bound(runs_, code, {}, &Run::first);
    if (next != runs_.begin() && code <= std::prev(next)->last) return std::prev(next)->width;
    return otherwise_;
}

}  // namespace voxtrel::pdfparser
