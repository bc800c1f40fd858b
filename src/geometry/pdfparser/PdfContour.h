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
    bool operator==(const PdfMatrix&) const = default;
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
/// winding rule two equal contours would cancel. A closed contour also matches the open one that
/// lacks only its closing point.
class PdfContourSet {
public:
    void AddContour(PdfContour contour);
    std::vector<PdfContour> Take() && { return std::move(contours_); }

private:
    /// Whether a contour among those filed under `hash` in `index` matches `contour`.
    bool Holds(const std::unordered_multimap<size_t, size_t>& index, size_t hash,
               const PdfContour& contour) const;

    std::vector<PdfContour> contours_;
    /// Every contour under a hash of all its points, so that a page of many paths from one place
    /// still takes one look each.
    std::unordered_multimap<size_t, size_t> indexByPoints_;
    /// The closed contours under a hash of their points but the closing one.
    std::unordered_multimap<size_t, size_t> indexByOpenPoints_;
};

}  // namespace voxtrel::pdfparser
