#pragma once

#include <span>
#include <vector>

#include "c4d/file/C4DPolygon.h"
#include "c4d/math/C4DVector.h"

namespace c4d {

class BaseObject;
class BaseSelect;

/// The parameters of a Phong tag.
enum PhongParameter : int32_t {
    kPhongUseAngleLimit = 1001,
    kPhongAngleLimit = 1002,  ///< radians
    kPhongUseBreakEdges = 1003,
};

/// Corner k of polygon p is entry p × 4 + k. Corners that no rule reaches are zero.
using CornerNormalArray = std::vector<FloatVector>;

/// The normals of an object's normal tag, or else those that its Phong tag asks for. Empty without
/// a Phong tag or geometry, and when a polygon names a point that does not exist.
CornerNormalArray ComputeVertexNormals(const BaseObject& object);

// The steps of that. The polygons must be valid.

std::vector<FloatVector> ComputePolygonNormals(std::span<const C4DVector> points,
                                               std::span<const C4DPolygon> polygons);

/// Smooths across the edges at which the faces' dot product exceeds `limitCosine`, unless they are
/// among `breakEdges`, which may be null.
CornerNormalArray ComputePhongNormals(int32_t pointCount, std::span<const C4DPolygon> polygons,
                                      std::span<const FloatVector> faceNormals, double limitCosine,
                                      const BaseSelect* breakEdges);

}  // namespace c4d
