#pragma once

#include "c4d/math/C4DVector.h"

namespace c4d {

/// An affine transform as an offset and three axes. It starts as all zeros, not as the identity.
struct C4DMatrix {
    C4DVector offset;
    C4DVector x;
    C4DVector y;
    C4DVector z;

    constexpr C4DVector& Axis(int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr const C4DVector& Axis(int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr C4DVector TransformPoint(const C4DVector& p) const {
        return offset + x * p.x + y * p.y + z * p.z;
    }
    constexpr C4DVector TransformDirection(const C4DVector& v) const {
        return x * v.x + y * v.y + z * v.z;
    }

    /// Applies `first`, then this transform.
    constexpr C4DMatrix operator*(const C4DMatrix& first) const {
        return {TransformPoint(first.offset), TransformDirection(first.x),
                TransformDirection(first.y), TransformDirection(first.z)};
    }
    constexpr bool operator==(const C4DMatrix&) const = default;

    C4DVector AxisLengths() const { return {x.Length(), y.Length(), z.Length()}; }

    /// Compares the signed dot products with 0.01, so axes that oppose each other pass.
    bool IsOrthogonal() const;
    bool IsOrthogonalUniform() const;
};

struct FloatMatrix {
    FloatVector offset;
    FloatVector x;
    FloatVector y;
    FloatVector z;
};

inline constexpr C4DMatrix kIdentityMatrix{{}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

constexpr C4DMatrix TranslationMatrix(const C4DVector& offset) {
    return {offset, kIdentityMatrix.x, kIdentityMatrix.y, kIdentityMatrix.z};
}

constexpr C4DMatrix ScaleMatrix(const C4DVector& scale) {
    return {{}, {scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z}};
}

/// The axes of `rotation`, each stretched by its part of `scale`, placed at `offset`.
constexpr C4DMatrix ComposeMatrix(const C4DVector& offset, const C4DMatrix& rotation,
                                  const C4DVector& scale) {
    return {offset, rotation.x * scale.x, rotation.y * scale.y, rotation.z * scale.z};
}

constexpr C4DMatrix CrossProductMatrix(const C4DMatrix& m) {
    return {{}, Cross(m.y, m.z), Cross(m.z, m.x), Cross(m.x, m.y)};
}

constexpr FloatMatrix ToFloatMatrix(const C4DMatrix& m) {
    return {ToFloatVector(m.offset), ToFloatVector(m.x), ToFloatVector(m.y), ToFloatVector(m.z)};
}

C4DMatrix NormalizeAxes(const C4DMatrix& m);

/// The identity when the determinant is 0.
C4DMatrix InvertC4DMatrix(const C4DMatrix& m);

/// Rebuilds the axes that are exactly zero.
C4DMatrix RepairMatrix(const C4DMatrix& m);

}  // namespace c4d
