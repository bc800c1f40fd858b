#pragma once

#include <array>

#include "foundation/math/Point.h"

namespace KXMath {

/// A transform of row vectors, stored row by row: a point p maps to p * M, the translation is in
/// entries 12 to 14, and in A * B it is A that acts first. OpenGL takes the same sixteen floats as
/// its column-major matrix for column vectors.
///
/// Rx, Ry and Rz below are the basic rotations whose rows are (1, 0, 0), (0, cos, -sin),
/// (0, sin, cos) for x, and so on cyclically.
struct Matrix4 {
    std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4 Translation(Point3<float> p) {
        return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, p.x, p.y, p.z, 1}};
    }
    static constexpr Matrix4 Scale(Point3<float> s) {
        return {{s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, 0, 0, 0, 1}};
    }
    static Matrix4 RotationX(float angle);
    static Matrix4 RotationY(float angle);
    static Matrix4 RotationZ(float angle);

    /// Rz(z) * Ry(y) * Rx(x).
    static Matrix4 FromEuler(Point3<float> angles);

    /// Rz(bank) * Rx(pitch) * Ry(heading), for angles given as (heading, pitch, bank).
    static Matrix4 FromRotationAngles(Point3<float> angles);

    /// The rigid transform between two others; their scale is not carried over.
    static Matrix4 Interpolate(const Matrix4& a, const Matrix4& b, float t);

    static constexpr Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
        Matrix4 product;
        for (int row = 0; row < 16; row += 4) {
            for (int column = 0; column < 4; ++column) {
                product[row + column] = a[row] * b[column] + a[row + 1] * b[4 + column] +
                                        a[row + 2] * b[8 + column] + a[row + 3] * b[12 + column];
            }
        }
        return product;
    }

    /// Leaves `destination`, which may be `source`, as it is when there is no inverse.
    static bool Invert(const Matrix4& source, Matrix4& destination);

    constexpr float& operator[](int index) { return m[index]; }
    constexpr float operator[](int index) const { return m[index]; }
    constexpr bool operator==(const Matrix4&) const = default;
    constexpr Matrix4 operator*(const Matrix4& next) const { return Multiply(*this, next); }
    constexpr Matrix4& operator*=(const Matrix4& next) { return *this = Multiply(*this, next); }

    constexpr Matrix4& SetIdentity() { return *this = {}; }

    /// `halfAngle` is half the horizontal field of view.
    Matrix4& SetPerspective(float halfAngle, float heightOverWidth, float near, float far);

    constexpr Matrix4& SetTranslation(Point3<float> p) { return SetRow(3, p); }
    constexpr Point3<float> GetTranslation() const { return Row(3); }

    /// The first three entries of a row: the images of the axes, then the translation.
    constexpr Point3<float> Row(int row) const {
        return {m[row * 4], m[row * 4 + 1], m[row * 4 + 2]};
    }
    constexpr Matrix4& SetRow(int row, Point3<float> p) {
        for (int axis = 0; axis < 3; ++axis) m[row * 4 + axis] = p[axis];
        return *this;
    }

    /// The inverse, or the identity for a singular matrix.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;

    /// The inverse times the determinant, which a singular matrix has too.
    Matrix4 Adjugate() const;

    constexpr Point4<float> Transform(Point4<float> p) const {
        const auto column = [&](int c) {
            return p.x * m[c] + p.y * m[4 + c] + p.z * m[8 + c] + p.w * m[12 + c];
        };
        return {column(0), column(1), column(2), column(3)};
    }

    /// With the perspective division, unless w comes out as 0.
    constexpr Point3<float> TransformPoint(Point3<float> p) const {
        const Point4<float> q = Transform({p, 1});
        return q.w != 0 ? q.Xyz() / q.w : q.Xyz();
    }

    /// Without the translation.
    constexpr Point3<float> TransformDirection(Point3<float> d) const {
        return Row(0) * d.x + Row(1) * d.y + Row(2) * d.z;
    }

    /// The angles from which `FromEuler` makes this rotation. The rows may be scaled.
    Point3<float> DecomposeEuler() const;

    /// (y, x, z) such that this pure rotation is Ry(y) * Rx(x) * Rz(z).
    Point3<float> GetEulerAngles() const;
};

}  // namespace KXMath

namespace voxtrel {
using KXMath::Matrix4;
}
