/*
 * Provides the three-component vector used for points, directions and colors, with its arithmetic
 * and a few geometric helpers. The template serves doubles and floats alike, and ToFloatVector
 * narrows from one to the other. Length and Normalize rest on Dot, and the normalizing functions
 * use the result of Normalize to recognize a zero vector.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace c4d {

/// Documents compute in doubles; only stored normals and a few old values are floats.
template <class T>
struct BasicVector {
    T x = 0;
    T y = 0;
    T z = 0;

    // Any index other than 0 and 1 gives z; there is no range check.
    constexpr T& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr T operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    T Length() const { return std::sqrt(Dot(*this, *this)); }

    /// Scales to length 1 and returns 1 / the old length; the zero vector stays and gives 0.
    T Normalize() {
        const T length = Length();
        if (length == 0) return 0;
        const T inverse = 1 / length;
        *this = *this * inverse;
        return inverse;
    }

    constexpr bool operator==(const BasicVector&) const = default;
    constexpr BasicVector operator-() const { return {-x, -y, -z}; }
    constexpr BasicVector operator+(const BasicVector& v) const {
        return {x + v.x, y + v.y, z + v.z};
    }
    constexpr BasicVector operator-(const BasicVector& v) const {
        return {x - v.x, y - v.y, z - v.z};
    }
    // Multiplies component by component, as scaling by axis needs; Dot and Cross are the other
    // products.
    constexpr BasicVector operator*(const BasicVector& v) const {
        return {x * v.x, y * v.y, z * v.z};
    }
    constexpr BasicVector operator*(T s) const { return {x * s, y * s, z * s}; }
    // The divisor is not tested here, so callers rule out zero first, as InvertC4DMatrix does with
    // the determinant.
    constexpr BasicVector operator/(T s) const { return {x / s, y / s, z / s}; }

    friend constexpr T Dot(const BasicVector& a, const BasicVector& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of the arguments sets the sign: x cross y gives z, y cross x gives -z.
    friend constexpr BasicVector Cross(const BasicVector& a, const BasicVector& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

using C4DVector = BasicVector<double>;
using FloatVector = BasicVector<float>;

inline constexpr C4DVector kZeroVector{};
inline constexpr C4DVector kOneVector{1, 1, 1};

// The vector is passed by value, so the caller's own stays unchanged.
inline C4DVector VectorNormalize(C4DVector v) {
    return v.Normalize() != 0 ? v : C4DVector{};
}

inline FloatVector NormalizeFloatVector(FloatVector v) {
    return v.Normalize() != 0 ? v : FloatVector{};
}

constexpr FloatVector ToFloatVector(const C4DVector& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// low must not be greater than high, which std::clamp requires.
constexpr C4DVector ClampComponents(const C4DVector& v, double low, double high) {
    return {std::clamp(v.x, low, high), std::clamp(v.y, low, high), std::clamp(v.z, low, high)};
}

constexpr C4DVector ClampColor01(const C4DVector& color) {
    return ClampComponents(color, 0, 1);
}

/// From the nearest point of a line to `point`; zero when the line has no direction.
constexpr C4DVector PointLineOffset(const C4DVector& origin, const C4DVector& direction,
                                    const C4DVector& point) {
    if (direction == kZeroVector) return {};
    // Dividing by the squared length lets the direction have any length. For a line through the
    // origin along (2, 0, 0) and the point (3, 4, 0), t is 6 / 4 = 1.5 and the result (0, 4, 0).
    const double t = Dot(direction, point - origin) / Dot(direction, direction);
    return point - (origin + direction * t);
}

// The factor 2 is right only for a normal of length 1. With the normal (0, 1, 0), (1, -1, 0)
// becomes (1, 1, 0).
constexpr C4DVector ReflectVector(const C4DVector& v, const C4DVector& unitNormal) {
    return v - unitNormal * (2 * Dot(v, unitNormal));
}

}  // namespace c4d
