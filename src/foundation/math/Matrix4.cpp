/*
 * Builds rotation and projection matrices, inverts matrices and reads angles back out of them. The
 * single rotations and FromRotationAngles go through FromRows, which fills the upper rows of an
 * identity. Inversion runs from Cofactor through Adjugate to Invert, which Inverse wraps.
 * DecomposeEuler and GetEulerAngles assume different rotation orders, so their results are not
 * interchangeable.
 */
#include "foundation/math/Matrix4.h"

#include "foundation/math/Quaternion.h"

namespace KXMath {
namespace {

using Float3 = Point3<float>;

Matrix4 FromRows(Float3 x, Float3 y, Float3 z) {
    return Matrix4().SetRow(0, x).SetRow(1, y).SetRow(2, z);
}

// The determinant of what is left without the row and the column, taken as a triple product of the
// three remaining rows. For row 0, column 1 it uses columns 0, 2 and 3 of rows 1 to 3, and the odd
// sum 0 + 1 negates it.
float Cofactor(const Matrix4& matrix, int row, int column) {
    static constexpr int kOthers[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    const auto minorRow = [&](int index) {
        const int start = kOthers[row][index] * 4;
        const int* columns = kOthers[column];
        return Float3(matrix[start + columns[0]], matrix[start + columns[1]],
                      matrix[start + columns[2]]);
    };
    const float minor = Dot(minorRow(0), Cross(minorRow(1), minorRow(2)));
    return (row + column) % 2 == 0 ? minor : -minor;
}

Quaternion RotationOf(const Matrix4& matrix) {
    const Float3 yxz = matrix.GetEulerAngles();
    return Quaternion::FromEuler({yxz.y, yxz.x, yxz.z});
}

}  // namespace

// A quarter turn takes +Y to -Z, because row 1 becomes (0, 0, -1).
Matrix4 Matrix4::RotationX(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return FromRows({1, 0, 0}, {0, c, -s}, {0, s, c});
}

Matrix4 Matrix4::RotationY(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return FromRows({c, 0, s}, {0, 1, 0}, {-s, 0, c});
}

Matrix4 Matrix4::RotationZ(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return FromRows({c, -s, 0}, {s, c, 0}, {0, 0, 1});
}

Matrix4 Matrix4::FromEuler(Float3 angles) {
    return RotationZ(angles.z) * RotationY(angles.y) * RotationX(angles.x);
}

Matrix4 Matrix4::FromRotationAngles(Float3 angles) {
    const float sh = std::sin(angles.x), ch = std::cos(angles.x);
    const float sp = std::sin(angles.y), cp = std::cos(angles.y);
    const float sb = std::sin(angles.z), cb = std::cos(angles.z);
    return FromRows({cb * ch - sb * sp * sh, -sb * cp, sb * sp * ch + cb * sh},
                    {sb * ch + cb * sp * sh, cb * cp, sb * sh - cb * sp * ch},
                    {-cp * sh, sp, cp * ch});
}

Matrix4 Matrix4::Interpolate(const Matrix4& a, const Matrix4& b, float t) {
    Matrix4 between = RotationOf(a).Slerp(RotationOf(b), t).ToMatrix();
    // ToMatrix leaves the translation at zero, so it is blended separately, along a straight line.
    return between.SetTranslation(Lerp(a.GetTranslation(), b.GetTranslation(), t));
}

Matrix4 Matrix4::Adjugate() const {
    Matrix4 adjugate;
#pragma GCC unroll 16
    // Row and column trade places here: entry 1, in row 0 and column 1, is the cofactor of row 1,
    // column 0.
    for (int i = 0; i < 16; ++i) adjugate[i] = Cofactor(*this, i % 4, i / 4);
    return adjugate;
}

bool Matrix4::Invert(const Matrix4& source, Matrix4& destination) {
    // A separate copy, so that writing `destination` cannot disturb a `source` that is the same
    // object.
    const Matrix4 adjugate = source.Adjugate();
    // The first row times the adjugate's first column. Scale({2, 2, 2}) gives 2 * 4 = 8, and its
    // first entry then becomes 4 / 8 = 0.5.
    const float determinant = source[0] * adjugate[0] + source[1] * adjugate[4] +
                              source[2] * adjugate[8] + source[3] * adjugate[12];
    if (determinant == 0 || std::isnan(determinant)) return false;

    const float scale = 1 / determinant;
    for (int i = 0; i < 16; ++i) destination[i] = adjugate[i] * scale;
    return true;
}

Matrix4& Matrix4::SetPerspective(float halfAngle, float heightOverWidth, float near, float far) {
    const float slope = std::tan(halfAngle);
    // All zeros, not the identity: entry 15 has to be 0 for w to come out as exactly -z.
    m = {};
    m[0] = 1 / slope;
    m[5] = 1 / (slope * heightOverWidth);
    // Depth maps to -1 at `near` and 1 at `far`. With 1 and 3 the entries are -2 and -3, so z = -3
    // gives (6 - 3) / 3 = 1. The two distances must differ.
    m[10] = -(far + near) / (far - near);
    m[11] = -1;
    m[14] = -2 * far * near / (far - near);
    return *this;
}

Matrix4 Matrix4::Inverse() const {
    // Starts as the identity, which Invert leaves untouched when it fails.
    Matrix4 inverse;
    Invert(*this, inverse);
    return inverse;
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 transposed;
    for (int i = 0; i < 16; ++i) transposed[i] = m[i % 4 * 4 + i / 4];
    return transposed;
}

Float3 Matrix4::DecomposeEuler() const {
    // Unit rows keep a scale out of the asin and the pole tests below.
    const Float3 x = Normalized(Row(0)), y = Normalized(Row(1)), z = Normalized(Row(2));
    // At the poles the first and last angles turn about one axis; the last takes all of it.
    if (z.x >= 1) return {0, -kHalfPi, std::atan2(-x.y, -x.z)};
    if (z.x > -1) return {std::atan2(z.y, z.z), std::asin(-z.x), std::atan2(y.x, x.x)};
    return {0, kHalfPi, -std::atan2(x.y, x.z)};
}

Float3 Matrix4::GetEulerAngles() const {
    // At the poles the first angle takes the whole turn and the last is 0, the reverse of
    // DecomposeEuler.
    if (m[6] >= 1) return {std::atan2(-m[1], m[0]), -kHalfPi, 0};
    if (m[6] > -1) return {std::atan2(m[2], m[10]), std::asin(-m[6]), std::atan2(m[4], m[5])};
    return {-std::atan2(-m[1], m[0]), kHalfPi, 0};
}

}  // namespace KXMath
