#pragma once

#include <string_view>
#include <vector>

#include "geometry/pdfparser/PdfBudget.h"
#include "geometry/pdfparser/PdfContour.h"
#include "geometry/pdfparser/PdfFontRecord.h"
#include "geometry/pdfparser/PdfObjectStore.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {

/// Reads the artwork of one PDF file. Use a new document for each file.
class PdfDocument {
public:
    /// Draws every page, each below the one before it. False when `data` is not a PDF file or has
    /// no pages; throws PdfError when a stream or a font is corrupt. `data` must outlive the
    /// document.
    bool Load(std::string_view data);

    /// The contours of all pages, y upward.
    const std::vector<PdfContour>& GetContours() const { return contours_; }

    /// What the file holds that the reader passes over or draws otherwise, so that artwork may be
    /// missing or look different.
    const PdfNotes& GetNotes() const { return notes_; }

private:
    const PdfDictionary* FindTrailer() const;
    bool ProcessPages();
    /// Returns how far the next page lies below this one.
    float ProcessPage(const PdfDictionary& page, float yOffset);
    void NoteObjectStreams();
    void NoteSkippedFeatures(const PdfDictionary& page);

    PdfObjectStore store_;
    PdfFontMap fonts_;
    PdfBudget budget_;
    std::vector<PdfContour> contours_;
    PdfNotes notes_;
};

}  // namespace voxtrel::pdfparser
