#pragma once

#include <span>
#include <vector>

#include "geometry/extrusion/ContourRecord.h"
#include "geometry/extrusion/PartMesh.h"

namespace voxtrel {

struct BevelShape {
    PerSide width;       ///< How far the outer outline lies outside the base outline.
    float curve = 1.0f;  ///< 1 is a quarter circle, 0 a chamfer, -1 a cove.
    int segments = 0;    ///< The number of samples between the two ends.
};

struct BevelPlacement {
    PerSide zStart;         ///< Where the bevel leaves the outer outline.
    PerSide depth;          ///< How far it rises from there to the base outline.
    bool mirrored = false;  ///< Faces -z, as a front bevel does.
};

/// A cross-section of a bevel relative to its base point, from the outer point, `width` along
/// `direction`, to the top point, `depth` along z.
std::vector<SurfacePoint> BuildBevelProfile(Float3 direction, float width, float depth, float curve,
                                            int segments);

/// Sweeps the profile along every edge of `base`: smooth across gentle corners, faceted at sharp
/// ones.
void BuildBevel(PartMesh& out, const BevelPlacement& placement, const BevelShape& shape,
                std::span<const ContourRecord> base);

}  // namespace voxtrel
