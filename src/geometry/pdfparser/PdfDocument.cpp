/*
 * Turns the bytes of a PDF file into one list of contours, with the pages stacked downward. `Load`
 * scans the objects first, since the later steps walk from the trailer to the catalog, the page
 * root and its kids within that store. Each page then loads its fonts, decodes its content and has
 * it interpreted under a placement that turns the page and moves it below the earlier ones. Fonts,
 * budget and notes are shared by all pages, and features that are passed over are recorded as
 * losses.
 */
#include "geometry/pdfparser/PdfDocument.h"

#include <algorithm>
#include <iterator>

#include "geometry/pdfparser/PdfInterpreter.h"
#include "geometry/pdfparser/PdfPageFrame.h"

namespace voxtrel::pdfparser {
namespace {

/// The first value of `parent`, which may be null, that is a dictionary with this "Type".
const PdfDictionary* FindChildOfType(const PdfDictionary* parent, std::string_view type) {
    if (!parent) return nullptr;
    for (const PdfObject* child : parent->children) {
        const auto* dictionary = child->As<PdfDictionary>();
        if (dictionary && dictionary->FindName("Type") == type) return dictionary;
    }
    return nullptr;
}

// Takes the dictionaries directly under "Kids" whatever their "Type", so a nested page tree node
// is in the list as well and `NoteSkippedFeatures` can report it. A null root or a missing "Kids"
// gives no pages.
std::vector<const PdfDictionary*> CollectPages(const PdfDictionary* pageRoot) {
    const auto* kids = pageRoot ? pageRoot->Find<PdfArray>("Kids") : nullptr;
    if (!kids) return {};
    std::vector<const PdfDictionary*> pages;
    for (const PdfObject* kid : kids->children) {
        if (const auto* page = kid->As<PdfDictionary>()) pages.push_back(page);
    }
    return pages;
}

bool IsStreamWith(const PdfObject& object, std::string_view name, std::string_view value) {
    const auto* stream = object.As<PdfStream>();
    return stream && stream->GetDictionary().FindName(name) == value;
}

/// Whether the page's resources hold an external object of this kind: "Form" or "Image".
bool HasExternalObjects(const PdfDictionary& page, std::string_view kind) {
    const auto* resources = page.Find<PdfDictionary>("Resources");
    const auto* objects = resources ? resources->Find<PdfDictionary>("XObject") : nullptr;
    return objects && std::ranges::any_of(objects->children, [&](const PdfObject* object) {
               return IsStreamWith(*object, "Subtype", kind);
           });
}

}  // namespace

bool PdfDocument::Load(std::string_view data) {
    if (!data.starts_with("%PDF-")) return false;
    store_ = ScanObjects(data);
    // Comes before the pages are looked for, so the note is there even when none are found and
    // `Load` returns false.
    NoteObjectStreams();
    return ProcessPages();
}

// In a file with a cross-reference stream, that stream's dictionary serves as the trailer.
const PdfDictionary* PdfDocument::FindTrailer() const {
    for (const PdfObject* object : store_.root.children) {
        const auto* stream = object->As<PdfStream>();
        const auto* dictionary = stream ? &stream->GetDictionary() : object->As<PdfDictionary>();
        if (dictionary && dictionary->Find("Root")) return dictionary;
    }
    return nullptr;
}

bool PdfDocument::ProcessPages() {
    // A missing trailer or catalog passes through as null and ends as an empty page list, hence
    // the result false.
    const PdfDictionary* catalog = FindChildOfType(FindTrailer(), "Catalog");
    const std::vector<const PdfDictionary*> pages = CollectPages(FindChildOfType(catalog, "Pages"));
    float yOffset = 0.0f;
    for (const PdfDictionary* page : pages) {
        NoteSkippedFeatures(*page);
        // The offset falls by each page's height: pages 800 and 500 high are placed at 0 and -800,
        // and a third would start at -1300.
        yOffset -= ProcessPage(*page, yOffset);
    }
    // True as soon as there is a page, even if none of them draws anything.
    return !pages.empty();
}

float PdfDocument::ProcessPage(const PdfDictionary& page, float yOffset) {
    // Has to precede `Interpret`, which looks to `fonts_` for the fonts of the text it draws.
    if (const auto* resources = FindInherited<PdfDictionary>(page, "Resources"))
        LoadFonts(*resources, fonts_, budget_, notes_);
    const auto* contents = page.Find<PdfStream>("Contents");
    const std::string_view content = contents ? contents->Decode(budget_, notes_) : "";
    // A page without content, or whose "Contents" is not a single stream, takes up no height, so
    // the next one gets the same offset.
    if (content.empty()) return 0.0f;
    const PdfPageFrame frame = PdfPageFrame::Read(page);
    // The left map applies first: the page is turned in its own coordinates and only then moved
    // down. Swapped, the turn would act on the offset too.
    const PdfMatrix placement = frame.turn * PdfMatrix::Translation(0, yOffset);
    std::ranges::move(Interpret(content, placement, fonts_, budget_, notes_),
                      std::back_inserter(contours_));
    return frame.height;
}

void PdfDocument::NoteObjectStreams() {
    // Goes through all stored objects rather than the children of the root that `FindTrailer`
    // searches.
    for (const auto& object : store_.objects) {
        if (IsStreamWith(*object, "Type", "ObjStm"))
            notes_.losses.emplace("object streams are not read");
    }
}

void PdfDocument::NoteSkippedFeatures(const PdfDictionary& page) {
    if (page.FindName("Type") == "Pages") notes_.losses.emplace("nested page trees are not read");
    if (page.Find<PdfArray>("Contents")) notes_.losses.emplace("\"Contents\" arrays are not read");
    if (HasExternalObjects(page, "Form")) notes_.losses.emplace("form XObjects are not read");
    if (HasExternalObjects(page, "Image")) notes_.losses.emplace(kPicturesNote);
}

}  // namespace voxtrel::pdfparser
