#include "geometry/pdfparser/PdfFontRecord.h"

#include "geometry/pdfparser/PdfObject.h"

namespace voxtrel::pdfparser {
namespace {

/// Bits of a font descriptor's "Flags".
enum FontFlag : unsigned {
    kSymbolic = 1u << 2,
    kItalic = 1u << 6,
    kForceBold = 1u << 18,
};
constexpr float kBoldWeight = 600;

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

std::string_view FindFontProgram(const PdfDictionary& descriptor, PdfBudget& budget) {
    for (const std::string_view name : {"FontFile", "FontFile2", "FontFile3"}) {
        if (const auto* stream = descriptor.Find<PdfStream>(name)) return stream->Decode(budget);
    }
    return {};
}

float FindNumber(const PdfDictionary* dictionary, std::string_view name) {
    const auto* number = dictionary ? dictionary->Find<PdfNumber>(name) : nullptr;
    return number ? number->value : 0.0f;
}

/// Where the file names no base encoding, the standard fonts and a text font's TrueType
/// program are read with the standard encoding; the glyphs of other programs follow the
/// program's own encoding.
PdfCodeNames BaseEncoding(const PdfFontRecord& font, std::string_view subtype) {
    const bool textFont = font.program.empty() || (subtype == "TrueType" && !font.isSymbolic);
    return textFont ? *FindStandardEncoding("StandardEncoding") : PdfCodeNames{};
}

}  // namespace

PdfFontRecord PdfFontRecord::Setup(const PdfDictionary& font, PdfBudget& budget) {
    const std::string_view subtype = font.FindName("Subtype");
    const PdfDictionary* described = FindDescribedFont(font, subtype);
    const auto* descriptor = described ? described->Find<PdfDictionary>("FontDescriptor") : nullptr;
    const auto flags = static_cast<unsigned>(FindNumber(descriptor, "Flags"));

    PdfFontRecord record{
        .program = descriptor ? FindFontProgram(*descriptor, budget) : std::string_view(),
        .name = {.baseFont = font.FindName("BaseFont"),
                 .bold = (flags & kForceBold) != 0 ||
                         FindNumber(descriptor, "FontWeight") >= kBoldWeight,
                 .italic = (flags & kItalic) != 0},
        .isComposite = subtype == "Type0",
        .isSymbolic = (flags & kSymbolic) != 0,
    };
    if (record.isComposite) {
        if (described) record.widths = PdfGlyphWidths::ReadComposite(*described);
    } else {
        record.glyphNames = ReadFontEncoding(font, BaseEncoding(record, subtype));
        record.widths = PdfGlyphWidths::ReadSimple(font, descriptor);
    }
    return record;
}

void LoadFonts(const PdfDictionary& resources, PdfFontMap& fonts, PdfBudget& budget) {
    const auto* list = resources.Find<PdfDictionary>("Font");
    if (!list || list->children.size() % 2 != 0) return;
    std::string_view currentName;
    for (const PdfObject* child : list->children) {
        if (const auto* name = child->As<PdfName>()) {
            currentName = name->text;
        } else if (const auto* font = child->As<PdfDictionary>(); font && !currentName.empty()) {
            fonts[currentName] = PdfFontRecord::Setup(*font, budget);
            currentName = {};
        }
    }
}

}  // namespace voxtrel::pdfparser
