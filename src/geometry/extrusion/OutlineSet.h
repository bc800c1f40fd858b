#pragma once

#include <span>
#include <vector>

#include "foundation/records/ExtrusionSettings.h"
#include "geometry/extrusion/ContourRecord.h"

namespace voxtrel {

/// The contours of an extrusion with their normals, sorted into the objects that become its meshes.
struct OutlineSet {
    std::vector<ContourRecord> records;
    /// Indices into `records`, each of which belongs to exactly one object.
    std::vector<std::vector<size_t>> objects;

    std::vector<ContourRecord> RecordsOf(size_t object) const;
};

/// Separates the objects and turns outer contours counter-clockwise and holes clockwise, as far as
/// the settings ask. The decisions are made on `coarse`, the same contours with fewer points.
/// `scale` multiplies every point.
OutlineSet BuildOutlineSet(const ExtrusionSettings& settings, std::span<const OutlineContour> fine,
                           std::span<const OutlineContour> coarse, float scale);

/// The set for "Bevel Outline": the objects of `main`, in which every contour keeps the direction
/// that it was drawn in and is followed by a reversed twin. Offsetting the two opens a band.
OutlineSet BuildBandSet(const ExtrusionSettings& settings, std::span<const OutlineContour> fine,
                        const OutlineSet& main, float scale);

}  // namespace voxtrel
