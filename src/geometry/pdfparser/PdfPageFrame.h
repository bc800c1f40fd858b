#pragma once

#include <string_view>

#include "geometry/pdfparser/PdfContour.h"

namespace voxtrel::pdfparser {

class PdfDictionary;

/// The value of a page's entry, or else of the nearest node of the page tree above it that has one:
/// resources, boxes and the turn are inherited. Null when none has an entry of this kind.
template <typename Kind>
const Kind* FindInherited(const PdfDictionary& page, std::string_view name);

/// Where a page lies as a viewer shows it: its "Rotate", here or inherited, turns it clockwise
/// about its media box in quarter turns, and the lower left corner of the turned box stays where
/// that of the box was.
struct PdfPageFrame {
    static PdfPageFrame Read(const PdfDictionary& page);

    /// From the page's own space to where a viewer shows it, y upward.
    PdfMatrix turn;
    /// How far the next page lies below this one: the top of its media box, its own or inherited,
    /// as shown.
    float height = 0.0f;
};

}  // namespace voxtrel::pdfparser
