#include "geometry/pdfparser/PdfFontRecord.h"

#include <cmath>
#include <cstdint>

#include "geometry/pdfparser/PdfObject.h"
#include "geometry/pdfparser/PdfStandardFonts.h"

namespace voxtrel::pdfparser {
namespace {

/// Bits of a font descriptor's "Flags".
enum FontFlag : uint32_t {
    kFixedPitch = 1u << 0,
    kSerif = 1u << 1,
    kSymbolic = 1u << 2,
    kItalic = 1u << 6,
    kForceBold = 1u << 18,
};
constexpr float kBoldWeight = 600;
/// A Type 3 font without a usable matrix has thousandths of an em, as the other fonts do.
constexpr float kGlyphUnitsPerEm = 1000;

/// The dictionary that holds the "FontDescriptor": the font itself or its first descendant.
const PdfDictionary* FindDescribedFont(const PdfDictionary& font, std::string_view subtype) {
    if (subtype == "Type0") {
        const auto* descendants = font.Find<PdfArray>("DescendantFonts");
        if (!descendants || descendants->children.empty()) return nullptr;
        return descendants->children.front()->As<PdfDictionary>();
    }
    for (const std::string_view simple : {"Type1", "MMType1", "Type3", "TrueType"}) {
        if (subtype == simple) return &font;
    }
    return nullptr;
}

const PdfStream* FindFontProgram(const PdfDictionary* descriptor) {
    for (const std::string_view name : {"FontFile", "FontFile2", "FontFile3"}) {
        if (const auto* stream = descriptor ? descriptor->Find<PdfStream>(name) : nullptr) {
            return stream;
        }
    }
    return nullptr;
}

float FindNumber(const PdfDictionary* dictionary, std::string_view name) {
    const auto* number = dictionary ? dictionary->Find<PdfNumber>(name) : nullptr;
    return number ? number->value : 0.0f;
}

/// The flags are 32 bits, and a file may write the highest of them as a negative number.
uint32_t ReadFlags(const PdfDictionary* descriptor) {
    constexpr float kFlagValues = 4294967296.0f;
    const float value = FindNumber(descriptor, "Flags");
    if (!(std::abs(value) < kFlagValues)) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(value));
}

/// Where the file names no base encoding, a standard font is read with its own, other fonts
/// without a program and a text font's TrueType program with the standard encoding; the glyphs of
/// other programs follow the program's own encoding.
PdfCodeNames BaseEncoding(const PdfFontRecord& font, std::string_view subtype,
                          const PdfStandardFont* standard) {
    if (standard) return standard->builtInEncoding;
    const bool textFont = font.program.empty() || (subtype == "TrueType" && !font.isSymbolic);
    return textFont ? *FindStandardEncoding("StandardEncoding") : PdfCodeNames{};
}

/// A Type 3 font's "FontMatrix" scaled so that an em of its widths is one unit across; none where
/// that leaves it the identity, or it has no matrix of six numbers.
std::optional<PdfMatrix> ReadGlyphMatrix(const PdfDictionary& font) {
    constexpr size_t kEntries = 6;
    const auto* matrix = font.Find<PdfArray>("FontMatrix");
    if (!matrix || matrix->children.size() != kEntries) return std::nullopt;
    float m[kEntries];
    for (size_t i = 0; i < kEntries; ++i) {
        const auto* number = matrix->children[i]->As<PdfNumber>();
        if (!number) return std::nullopt;
        m[i] = number->value;
    }
    const float scale = m[0] != 0 ? 1 / std::abs(m[0]) : kGlyphUnitsPerEm;
    const PdfMatrix glyphs{m[0] * scale, m[1] * scale, m[2] * scale,
                           m[3] * scale, m[4] * scale, m[5] * scale};
    return glyphs == PdfMatrix() ? std::nullopt : std::optional(glyphs);
}

/// "Registry-Ordering" of a composite font's CIDs, as the predefined collections are named.
std::string ReadCollection(const PdfDictionary& descendant) {
    const auto* info = descendant.Find<PdfDictionary>("CIDSystemInfo");
    const auto* registry = info ? info->Find<PdfString>("Registry") : nullptr;
    const auto* ordering = info ? info->Find<PdfString>("Ordering") : nullptr;
    if (!registry || !ordering || registry->isHex || ordering->isHex) return {};
    return std::string(registry->text) + '-' + std::string(ordering->text);
}

void SetUpComposite(PdfFontRecord& record, const PdfDictionary& font,
                    const PdfDictionary* descendant, PdfBudget& budget, PdfNotes& notes) {
    record.cmap = PdfCMap::Read(font.Find("Encoding"), budget, notes);
    if (!descendant) return;
    record.widths = PdfGlyphWidths::ReadComposite(*descendant);
    record.vertical = PdfVerticalMetrics::Read(*descendant);
    record.fontCollection = ReadCollection(*descendant);
    const std::string& cmapCollection = record.cmap.Collection();
    record.collection = cmapCollection.empty() ? record.fontCollection : cmapCollection;
    if (descendant->FindName("Subtype") != "CIDFontType2") return;
    if (const auto* map = descendant->Find<PdfStream>("CIDToGIDMap")) {
        record.cidToGid = map->Decode(budget, notes);
    }
}

}  // namespace

PdfFontRecord PdfFontRecord::Setup(const PdfDictionary& font, PdfBudget& budget, PdfNotes& notes) {
    const std::string_view subtype = font.FindName("Subtype");
    const PdfDictionary* described = FindDescribedFont(font, subtype);
    const auto* descriptor = described ? described->Find<PdfDictionary>("FontDescriptor") : nullptr;
    const uint32_t flags = ReadFlags(descriptor);
    const PdfStream* program = FindFontProgram(descriptor);

    PdfFontRecord record{
        .program = program ? program->Decode(budget, notes) : std::string_view(),
        .isEmbedded = program != nullptr,
        .name = {.baseFont = font.FindName("BaseFont"),
                 .bold = (flags & kForceBold) != 0 ||
                         FindNumber(descriptor, "FontWeight") >= kBoldWeight,
                 .italic = (flags & kItalic) != 0,
                 .serif = (flags & kSerif) != 0,
                 .fixedPitch = (flags & kFixedPitch) != 0},
        .isComposite = subtype == "Type0",
        .isSymbolic = (flags & kSymbolic) != 0,
        .isType3 = subtype == "Type3",
    };
    if (record.isComposite) {
        SetUpComposite(record, font, described, budget, notes);
        return record;
    }
    // A standard font that the file does not embed may leave out its widths, which every viewer
    // knows.
    const PdfStandardFont* standard =
        record.program.empty() ? FindStandardFont(FindStandardFontName(record.name)) : nullptr;
    record.glyphNames = ReadFontEncoding(font, BaseEncoding(record, subtype, standard));
    record.widths = PdfGlyphWidths::ReadSimple(font, descriptor);
    if (standard && !record.widths.IsGiven()) {
        record.widths = PdfGlyphWidths::ReadStandard(record.glyphNames, *standard);
    }
    if (record.isType3) record.glyphMatrix = ReadGlyphMatrix(font);
    return record;
}

void LoadFonts(const PdfDictionary& resources, PdfFontMap& fonts, PdfBudget& budget,
               PdfNotes& notes) {
    const auto* list = resources.Find<PdfDictionary>("Font");
    if (!list || list->children.size() % 2 != 0) return;
    std::string_view currentName;
    for (const PdfObject* child : list->children) {
        if (const auto* name = child->As<PdfName>()) {
            currentName = name->text;
        } else if (const auto* font = child->As<PdfDictionary>(); font && !currentName.empty()) {
            PdfFontRecord& record = fonts[currentName] = PdfFontRecord::Setup(*font, budget, notes);
            record.resourceName = currentName;
            currentName = {};
        }
    }
}

}  // namespace voxtrel::pdfparser
