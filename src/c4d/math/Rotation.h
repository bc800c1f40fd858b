#pragma once

#include <cstdint>

#include "c4d/math/C4DMatrix.h"

namespace c4d {

/// The axes in the order in which their rotations act. Angles are radians, and any other stored
/// code acts as Hpb.
enum class RotationOrder : int32_t {
    Yxz = 0,
    Yzx = 1,
    Zyx = 2,
    Zxy = 3,
    Xzy = 4,
    Xyz = 5,
    Hpb = 6,  ///< the angles are heading about y, pitch about x and bank about z
};

C4DMatrix RotationMatrixX(double angle);
C4DMatrix RotationMatrixY(double angle);
C4DMatrix RotationMatrixZ(double angle);

C4DMatrix RotationToMatrix(const C4DVector& angles, RotationOrder order = RotationOrder::Hpb);
C4DVector MatrixToRotation(const C4DMatrix& m, RotationOrder order = RotationOrder::Hpb);

/// Of all the angles that give the same rotation as `angles`, those closest to `reference`.
C4DVector NearestRotation(const C4DVector& reference, const C4DVector& angles,
                          RotationOrder order = RotationOrder::Hpb);

/// The heading and pitch that turn the z axis into `direction`.
C4DVector VectorToRotation(const C4DVector& direction);

struct AxisAngle {
    C4DVector axis{0, 1, 0};
    double angle = 0;
};
AxisAngle MatrixToAxisAngle(const C4DMatrix& m);
C4DMatrix AxisAngleToMatrix(const C4DVector& axis, double angle);

/// Moves `angle` by whole turns to within half a turn of `reference`; returns what is left between.
double WrapAngleNear(double reference, double& angle);

/// Beyond ±1 these give the single-precision value of the limit.
double SafeAsin(double x);
double SafeAcos(double x);

}  // namespace c4d
