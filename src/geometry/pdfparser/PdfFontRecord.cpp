#include "geometry/pdfparser/PdfFontRecord.h"

#include "geometry/pdfparser/PdfObject.h"

namespace voxtrel::pdfparser {
namespace {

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

}  // namespace

PdfFontRecord PdfFontRecord::Setup(const PdfDictionary& font, PdfBudget& budget) {
    const std::string_view subtype = font.FindName("Subtype");
    const PdfDictionary* described = FindDescribedFont(font, subtype);
    const auto* descriptor = described ? described->Find<PdfDictionary>("FontDescriptor") : nullptr;
    return {.program = descriptor ? FindFontProgram(*descriptor, budget) : std::string_view(),
            .isComposite = subtype == "Type0"};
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
