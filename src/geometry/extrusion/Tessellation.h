#pragma once

#include <span>
#include <vector>

#include "geometry/extrusion/ContourRecord.h"

/// Fills contours with triangles, three consecutive points each. A region is filled when it lies
/// inside an odd number of contours, and the triangles wind as the outer contours do. A polygon
/// that cannot be filled gives fewer triangles or none. Calls share no state.
namespace voxtrel {

/// The triangles at z = 0. Their corners are exactly the contours' points, or else crossings.
/// Contours that would take the tessellator too long throw ModelTooLargeError, with the reason.
std::vector<Float3> TessellateGroup(std::span<const ContourRecord> records);

/// The triangles at depth `z`, without those that have no area.
std::vector<Float3> TessellateCap(std::span<const ContourRecord> records, float z);

/// Whether a tessellation runs clockwise, seen from +z; false when it is empty.
bool IsClockwise(std::span<const Float3> triangles);

void FlipTriangles(std::span<Float3> triangles);

}  // namespace voxtrel
