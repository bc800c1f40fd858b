#pragma once

#include <cstdint>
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
    /// Leaves out a contour that flattens to fewer than three points, or is not finite. Adds
    /// nothing, and answers false, when its polygons would together hold more than `maxPoints`.
    bool AddContour(std::span<const OutlinePoint> contour, bool ignoreHandles, int resolution,
                    float spikeFilter, size_t maxPoints = SIZE_MAX);

    /// What the polygons of the contours added so far take.
    uint64_t GetHeldBytes() const { return heldPoints_ * sizeof(Float2); }

    /// The fewest vertices that BuildGeometry makes of the contours added so far, whatever it
    /// finds of their objects, holes and corners: those of the walls at every point that the
    /// contours keep once they are thinned, which nothing leaves out.
    double CountFewestVertices(const ExtrusionSettings& settings) const;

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
    size_t heldPoints_ = 0;
    /// Of the fine contours, those that thinning keeps.
    size_t keptPoints_ = 0;
};

}  // namespace voxtrel
