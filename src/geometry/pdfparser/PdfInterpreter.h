#pragma once

#include <string_view>
#include <vector>

#include "geometry/pdfparser/PdfBudget.h"
#include "geometry/pdfparser/PdfContour.h"
#include "geometry/pdfparser/PdfFontRecord.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {

/// Pictures have no outline to extrude: a scan under its recognised text draws nothing.
inline constexpr std::string_view kPicturesNote = "pictures are not drawn";

/// Runs a page's decoded content stream and returns the paths and glyphs that it draws, in page
/// coordinates (y upward) placed by `page`, which turns the page as a viewer shows it and moves it
/// below the pages before it. Clipping paths are left out; colours, line styles,
/// images and shadings are ignored. Every point built is taken from `budget`, and what is drawn
/// otherwise than the file asks goes to `notes`. Throws PdfError when the budget runs out or the
/// fallback font cannot be opened.
std::vector<PdfContour> Interpret(std::string_view content, const PdfMatrix& page,
                                  const PdfFontMap& fonts, PdfBudget& budget, PdfNotes& notes);

}  // namespace voxtrel::pdfparser
