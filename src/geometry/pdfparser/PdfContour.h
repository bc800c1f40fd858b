#pragma once

#include <unordered_map>
#include <vector>

#include "foundation/records/OutlineShape.h"

namespace voxtrel::pdfparser {

/// An affine map: (x, y) goes to (a x + c y + e, b x + d y + f).
struct PdfMatrix {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static PdfMatrix Translation(float x, float y) { return {.e = x, .f = y}; }

    Float2 Transform(Float2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

    /// This map, and then `next`.
    PdfMatrix operator*(const PdfMatrix& next) const;
};

/// A subpath or one contour of a glyph. Inside the reader handles are positions, like the anchors.
struct PdfContour {
    std::vector<OutlinePoint> points;
    bool open = true;

    /// Adds a point whose handles lie on it, and returns it.
    OutlinePoint& Append(Float2 position) {
        return points.emplace_back(position, position, position);
    }

    /// Repeats the first point at the end, unless it is there already.
    void Close();

    /// Replaces every anchor and handle by what `map` makes of it.
    template <typename Map>
    void Transform(Map map) {
        for (OutlinePoint& point : points) {
            point = {map(point.anchor), map(point.inHandle), map(point.outHandle)};
        }
    }
};

/// The contours of one page, each once. Artwork is often filled and then stroked, and under the odd
/// winding rule two equal contours would cancel.
class PdfContourSet {
public:
    void AddContour(PdfContour contour);
    std::vector<PdfContour> Take() && { return std::move(contours_); }

private:
    std::vector<PdfContour> contours_;
    /// Contours can only match when they start at the same place.
    std::unordered_multimap<size_t, size_t> indexByStart_;
};

}  // namespace voxtrel::pdfparser
