#pragma once

#include <string_view>
#include <vector>

#include "geometry/pdfparser/PdfBudget.h"
#include "geometry/pdfparser/PdfContour.h"
#include "geometry/pdfparser/PdfFontRecord.h"

namespace voxtrel::pdfparser {

/// Runs a page's decoded content stream and returns the paths and glyphs that it draws, in page
/// coordinates (y upward) moved by `yOffset`. Clipping paths are left out; colours, line styles,
/// images and shadings are ignored. Every point built is taken from `budget`. Throws PdfError when
/// the budget runs out or the fallback font cannot be opened.
std::vector<PdfContour> Interpret(std::string_view content, float yOffset, const PdfFontMap& fonts,
                                  PdfBudget& budget);

}  // namespace voxtrel::pdfparser
