#pragma once

#include <algorithm>
#include <vector>

#include "foundation/math/Point.h"

namespace voxtrel {

/// One point of a contour, with x to the right and y downward. The handles are relative to the
/// anchor. The six floats are stored and sent in this order.
struct OutlinePoint {
    Float2 anchor;
    Float2 inHandle;   ///< Shapes the segment that arrives here.
    Float2 outHandle;  ///< Shapes the segment that leaves here.

    bool operator==(const OutlinePoint&) const = default;
};
static_assert(sizeof(OutlinePoint) == 6 * sizeof(float));

/// The source of an extrusion: a layer's masks or text, or the artwork of a file. A default
/// constructed shape stands for "no outline".
struct OutlineShape {
    /// Every contour is closed: its last point connects back to its first.
    std::vector<std::vector<OutlinePoint>> contours;
    /// Brings the outline to a standard size; applied only with "Auto Preset Scale".
    float scale = 1.0f;
    /// Joins the anchors with straight lines instead of cubic Bézier curves.
    bool ignoreHandles = true;

    /// Exact, except that handles which do not shape the outline are not compared.
    bool operator==(const OutlineShape& other) const {
        if (ignoreHandles != other.ignoreHandles || scale != other.scale) return false;
        if (!ignoreHandles) return contours == other.contours;
        return std::ranges::equal(contours, other.contours, [](const auto& a, const auto& b) {
            return std::ranges::equal(a, b, {}, &OutlinePoint::anchor, &OutlinePoint::anchor);
        });
    }
};

}  // namespace voxtrel
