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

    /// Of the contours added so far, the points that remain once they are thinned.
    size_t GetKeptPointCount() const { return keptPoints_; }

    /// The fewest vertices that BuildGeometry makes of each kept point, whatever it finds of the
    /// objects, holes and corners: those of the walls, which nothing leaves out.
    static double CountFewestVerticesPerPoint(const ExtrusionSettings& settings);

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
