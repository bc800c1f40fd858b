#pragma once

#include <span>

#include "geometry/ModelTools.h"

namespace voxtrel {

/// Makes the normals and tangents of deformed triangles anew from their positions. `corners` has
/// three vertices for each triangle, and its first is corner `firstCorner` of `groups`. Faces that
/// meet at less than the threshold are smoothed.
void RecomputeNormalsAndTangents(std::span<ModelVertex> corners, uint32_t firstCorner,
                                 const NormalGroups& groups, float thresholdDegrees);

}  // namespace voxtrel
