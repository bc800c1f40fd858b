/*
 * Sorts contours into groups by whether their bounding boxes touch, so that each group can be
 * filled on its own. Boxes are rounded outwards, as one that shrank could part contours that meet.
 */
#include "geometry/tessellation/PlaneContours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/tessellation/TouchingBoxes.h"

namespace voxtrel {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The float at or below `value`, so that a box rounded to floats holds its points.
float Below(double value) {
    const float rounded = float(value);
    // Rounding to the nearest float may go up: 0.1 becomes about 0.1000000015, so the next float
    // down is taken. A value such as 0.5, which a float holds exactly, stays.
    return double(rounded) > value ? std::nextafter(rounded, -kInfinity) : rounded;
}

float Above(double value) {
    const float rounded = float(value);
    return double(rounded) < value ? std::nextafter(rounded, kInfinity) : rounded;
}

Box BoundsOf(std::span<const PlanePoint> contour) {
    // Starts inside out, so that the first point sets both corners.
    Box box{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}};
    for (const PlanePoint point : contour) {
        box.min = {std::min(box.min.x, Below(point.x)), std::min(box.min.y, Below(point.y))};
        box.max = {std::max(box.max.x, Above(point.x)), std::max(box.max.y, Above(point.y))};
    }
    return box;
}

}  // namespace

std::vector<std::vector<size_t>> GroupApartContours(const PlaneContours& contours) {
    if (contours.ContourCount() <= 1) {
        return contours.ContourCount() == 0 ? std::vector<std::vector<size_t>>{}
                                            : std::vector<std::vector<size_t>>{{0}};
    }
    std::vector<Box> boxes(contours.ContourCount());
    for (size_t c = 0; c < boxes.size(); ++c) boxes[c] = BoundsOf(contours.Contour(c));
    std::vector<std::vector<size_t>> groups = GroupTouchingBoxes(boxes);
    // Puts the contours of a group back in the order in which they were given.
    for (std::vector<size_t>& group : groups) std::ranges::sort(group);
    return groups;
}

}  // namespace voxtrel
