#pragma once

#include <compare>
#include <cstddef>
#include <span>
#include <vector>

/// Closed polygons in a plane, as the tessellator fills them and the fill's weighing counts them.
namespace voxtrel {

/// In doubles, which hold the points of float outlines exactly and keep the precision of faces
/// projected into their planes.
struct PlanePoint {
    double x = 0;
    double y = 0;

    auto operator<=>(const PlanePoint&) const = default;
};

/// The contours one after another in one list, so that a point has one index across all of them:
/// contour c runs from `Begin(c)` to `ends[c]`, and closes back to its first point.
struct PlaneContours {
    std::vector<PlanePoint> points;
    std::vector<size_t> ends;

    size_t ContourCount() const { return ends.size(); }
    size_t Begin(size_t contour) const { return contour == 0 ? 0 : ends[contour - 1]; }
    std::span<const PlanePoint> Contour(size_t contour) const {
        return std::span(points).subspan(Begin(contour), ends[contour] - Begin(contour));
    }

    /// Ends the contour of the points added since the last one.
    void EndContour() { ends.push_back(points.size()); }
    void Clear() {
        points.clear();
        ends.clear();
    }
};

/// The contours in groups that the tessellator may fill one at a time: the boxes of two groups
/// neither overlap nor touch, so no contour of one can change what the other encloses. Each group
/// lists its contours from the lowest index; the groups come in the order of their lowest contour.
/// Filling groups apart keeps the tessellator's work to the size of each, where one pass over
/// all of them grows with the square of the contour count.
std::vector<std::vector<size_t>> GroupApartContours(const PlaneContours& contours);

}  // namespace voxtrel
