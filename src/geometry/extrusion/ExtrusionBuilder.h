#pragma once

#include <span>
#include <vector>

#include "foundation/records/ExtrusionSettings.h"
#include "geometry/extrusion/OutlineContour.h"
#include "geometry/extrusion/PartMesh.h"

namespace voxtrel {

/// Turns the contours of one outline into triangles in the working frame (y upward, the front
/// toward -z). Add every contour, then build.
class ExtrusionBuilder {
public:
    /// Leaves out a contour that flattens to fewer than three points, or is not finite.
    void AddContour(std::span<const OutlinePoint> contour, bool ignoreHandles, int resolution,
                    float spikeFilter);

    /// For every separated object, one mesh for each bevel copy. `scale` multiplies the contours,
    /// but not the bevels or the depth. Geometry that would take more than `memoryBudget` bytes is
    /// weighed first, and throws ModelTooLargeError (geometry/ModelBudget.h).
    std::vector<std::vector<PartMesh>> BuildGeometry(const ExtrusionSettings& settings, float scale,
                                                     uint64_t memoryBudget) const;

    const std::vector<OutlineContour>& GetFineContours() const { return fineContours_; }
    const std::vector<OutlineContour>& GetCoarseContours() const { return coarseContours_; }

private:
    std::vector<OutlineContour> fineContours_;
    /// The same contours at a fixed low resolution, for deciding orientation and separation.
    std::vector<OutlineContour> coarseContours_;
};

}  // namespace voxtrel
