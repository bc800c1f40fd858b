#pragma once

/// The shapes that the Scene Setup preview draws over a scene. They are not normalised, up is -y,
/// and each material is one flat colour.

#include "geometry/ModelData.h"

namespace voxtrel {

/// The grid and its axes reach half of this from the origin.
inline constexpr int kGuideGridExtent = 8;

// A line is a triangle with two equal corners, which shows only when drawn as an outline.

/// In the xz plane. Mesh 0 has the lines at whole units, and mesh 1 those at every tenth.
ModelData BuildGuideGrid();
/// A mesh for the x axis, and one for the z axis.
ModelData BuildGuideAxes();
/// The three axes, from -1 to 1.
ModelData BuildGuideCross();
/// Three short lines at each corner of the box from 0 to 1.
ModelData BuildCornerBrackets();

/// The square from -2 to 2 in the xy plane.
ModelData BuildGizmoPlane();

// A gizmo's meshes are its handles, in the order of `GizmoLayout`. Its materials are those of the
// X, Y and Z handles; three for each plane handle, of which the first is an invisible pick area;
// and the centre handle's.
ModelData BuildMoveGizmo();
ModelData BuildRotateGizmo();
ModelData BuildScaleGizmo();

/// A pane in the xz plane, with an arrow for its normal.
ModelData BuildMirrorMarker();
/// A ring around a dot, in the xy plane.
ModelData BuildSphericalMarker();

}  // namespace voxtrel
