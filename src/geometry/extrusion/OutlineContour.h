#pragma once

#include <optional>
#include <span>
#include <vector>

#include "foundation/records/OutlineShape.h"

namespace voxtrel {

/// A contour as a polygon, in the source's coordinates (y downward).
struct OutlineContour {
    std::vector<Float2> points;
    /// Marks the backward twin that gives a "Bevel Outline" band its second edge.
    bool reversed = false;
};

/// Samples every segment of a closed contour at a "Path Resolution", and removes repeated points
/// and the corners that are sharper than `spikeFilter` (0 to 1) times 45 degrees.
std::vector<Float2> FlattenContour(std::span<const OutlinePoint> contour, int resolution,
                                   float spikeFilter);

/// The same, unless the polygon would at some time hold more than `maxPoints` points: each segment
/// is weighed as it is sampled, so that an outline too large for memory is not flattened whole.
std::optional<std::vector<Float2>> FlattenContourWithin(std::span<const OutlinePoint> contour,
                                                        int resolution, float spikeFilter,
                                                        size_t maxPoints);

}  // namespace voxtrel
