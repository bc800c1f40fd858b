/*
 * Tests, inverts and repairs transforms made of an offset and three axes. Inversion and repair
 * both build on CrossProductMatrix, whose axes are the cross products of the other two.
 */
#include "c4d/math/C4DMatrix.h"

namespace c4d {

namespace {

constexpr double kOrthogonalTolerance = 0.01;

}  // namespace

bool C4DMatrix::IsOrthogonal() const {
    return Dot(x, y) < kOrthogonalTolerance && Dot(x, z) < kOrthogonalTolerance &&
           Dot(y, z) < kOrthogonalTolerance;
}

bool C4DMatrix::IsOrthogonalUniform() const {
    const C4DVector lengths = AxisLengths();
    return IsOrthogonal() && std::abs(lengths.x - lengths.y) < kOrthogonalTolerance &&
           std::abs(lengths.y - lengths.z) < kOrthogonalTolerance;
}

C4DMatrix NormalizeAxes(const C4DMatrix& m) {
    return {m.offset, VectorNormalize(m.x), VectorNormalize(m.y), VectorNormalize(m.z)};
}

C4DMatrix InvertC4DMatrix(const C4DMatrix& m) {
    const C4DMatrix cofactors = CrossProductMatrix(m);
    const double determinant = Dot(m.x, cofactors.x);
    if (determinant == 0) return kIdentityMatrix;

    C4DMatrix inverse;
    for (int axis = 0; axis < 3; ++axis) {
        // The inverse is the transposed cofactor matrix over the determinant, hence one component
        // from each cofactor axis.
        inverse.Axis(axis) =
            C4DVector{cofactors.x[axis], cofactors.y[axis], cofactors.z[axis]} / determinant;
    }
    // Needs the finished inverse axes. With x scaled by 2 and an offset of 4 along x, the inverse
    // offset is -2.
    inverse.offset = -inverse.TransformDirection(m.offset);
    return inverse;
}

C4DMatrix RepairMatrix(const C4DMatrix& m) {
    C4DVector lengths = m.AxisLengths();
    int missingCount = 0;
    int missing = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (m.Axis(axis) != kZeroVector) continue;
        ++missingCount;
        missing = axis;
        // A rebuilt axis gets length 1, as its own length of 0 would collapse it again.
        lengths[axis] = 1;
    }
    if (missingCount == 0) return m;
    if (missingCount > 1) return ComposeMatrix(m.offset, kIdentityMatrix, lengths);

    C4DMatrix unit = NormalizeAxes(m);
    const C4DVector rebuilt = CrossProductMatrix(unit).Axis(missing);
    // The cross product is zero when the two remaining axes are parallel, and the identity axis
    // then fills the gap.
    unit.Axis(missing) = rebuilt != kZeroVector ? rebuilt : kIdentityMatrix.Axis(missing);
    return ComposeMatrix(m.offset, CrossProductMatrix(unit), lengths);
}

}  // namespace c4d
