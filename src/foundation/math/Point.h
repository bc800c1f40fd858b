/*
 * Provides the small vector types that the matrix, quaternion and noise code passes by value, with
 * the free functions that work on them. Operators act component by component and return new
 * values; the compound forms are built on the binary ones, so a change to a binary operator
 * reaches both. Nothing here checks an index or a divisor. The aliases at the end fix the element
 * types and bring the names into voxtrel.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace KXMath {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kHalfPi = 1.5707964f;

/// Scene records and parameters hold degrees; everything in KXMath works in radians.
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.29578f;

template <typename T>
struct Point2 {
    // The braces make a default point zero rather than uninitialised, which code that reads into
    // one may rely on.
    T x{}, y{};

    constexpr Point2() = default;
    constexpr Point2(T px, T py) : x(px), y(py) {}

    constexpr bool operator==(const Point2&) const = default;
    constexpr Point2 operator-() const { return {-x, -y}; }
    constexpr Point2 operator+(Point2 p) const { return {x + p.x, y + p.y}; }
    constexpr Point2 operator-(Point2 p) const { return {x - p.x, y - p.y}; }
    // Multiplies matching components and gives a vector; for the scalar product use Dot.
    constexpr Point2 operator*(Point2 p) const { return {x * p.x, y * p.y}; }
    constexpr Point2 operator*(T s) const { return {x * s, y * s}; }
    constexpr Point2 operator/(T s) const { return {x / s, y / s}; }
    constexpr Point2& operator+=(Point2 p) { return *this = *this + p; }
    constexpr Point2& operator-=(Point2 p) { return *this = *this - p; }
    constexpr Point2& operator*=(T s) { return *this = *this * s; }
    friend constexpr Point2 operator*(T s, Point2 p) { return p * s; }
};

template <typename T>
struct Point3 {
    T x{}, y{}, z{};

    constexpr Point3() = default;
    // Explicit, so that a lone number does not silently become a vector.
    constexpr explicit Point3(T all) : x(all), y(all), z(all) {}
    constexpr Point3(T px, T py, T pz) : x(px), y(py), z(pz) {}

    // Explicit because the cast can lose information: a double 1.7 becomes 1 in an int point, and
    // a double loses digits as a float.
    template <typename From>
    constexpr explicit Point3(Point3<From> p) : x(T(p.x)), y(T(p.y)), z(T(p.z)) {}

    // There is no range check: an index other than 0 or 1 selects z.
    constexpr T& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr T operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    // Compares exactly, without a tolerance, so a point with a NaN component is not even equal to
    // itself.
    constexpr bool operator==(const Point3&) const = default;
    constexpr Point3 operator-() const { return {-x, -y, -z}; }
    constexpr Point3 operator+(Point3 p) const { return {x + p.x, y + p.y, z + p.z}; }
    constexpr Point3 operator-(Point3 p) const { return {x - p.x, y - p.y, z - p.z}; }
    constexpr Point3 operator*(Point3 p) const { return {x * p.x, y * p.y, z * p.z}; }
    constexpr Point3 operator*(T s) const { return {x * s, y * s, z * s}; }
    // The divisor is not tested. Callers that may have a zero, such as Matrix4::TransformPoint
    // with its w, check first.
    constexpr Point3 operator/(T s) const { return {x / s, y / s, z / s}; }
    constexpr Point3& operator+=(Point3 p) { return *this = *this + p; }
    constexpr Point3& operator-=(Point3 p) { return *this = *this - p; }
    constexpr Point3& operator*=(Point3 p) { return *this = *this * p; }
    constexpr Point3& operator*=(T s) { return *this = *this * s; }
    constexpr Point3& operator/=(T s) { return *this = *this / s; }
    friend constexpr Point3 operator*(T s, Point3 p) { return p * s; }

    /// Scales to unit length and returns 1 / the old length. A zero vector stays, and gives 0.
    T Normalize() {
        // For (3, 4, 0) this is 25, the factor is 0.2, and the vector becomes (0.6, 0.8, 0).
        const T squaredLength = x * x + y * y + z * z;
        // Prevents a division by zero. A float vector so short that its squares underflow to 0
        // also ends up here and keeps its length.
        if (squaredLength == 0) return 0;
        const T inverseLength = 1 / std::sqrt(squaredLength);
        *this *= inverseLength;
        return inverseLength;
    }
};

/// Four values side by side: a colour with alpha, a tangent with its sign, a shader's vec4.
template <typename T>
struct Point4 {
    // A default w is 0, not 1, so a position meant for Matrix4::Transform must set it or the
    // translation drops out.
    T x{}, y{}, z{}, w{};

    constexpr Point4() = default;
    constexpr Point4(T px, T py, T pz, T pw) : x(px), y(py), z(pz), w(pw) {}
    constexpr Point4(Point3<T> p, T pw) : x(p.x), y(p.y), z(p.z), w(pw) {}

    // Drops w without dividing by it; the perspective division is left to the caller.
    constexpr Point3<T> Xyz() const { return {x, y, z}; }
    constexpr T& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr T operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    constexpr bool operator==(const Point4&) const = default;
    constexpr Point4 operator+(Point4 p) const { return {x + p.x, y + p.y, z + p.z, w + p.w}; }
    constexpr Point4 operator*(T s) const { return {x * s, y * s, z * s, w * s}; }
};

template <typename T>
constexpr T Dot(Point2<T> a, Point2<T> b) {
    return a.x * b.x + a.y * b.y;
}

template <typename T>
constexpr T Dot(Point3<T> a, Point3<T> b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Positive when `b` lies counter-clockwise of `a`.
template <typename T>
constexpr T Cross(Point2<T> a, Point2<T> b) {
    return a.x * b.y - a.y * b.x;
}

// Perpendicular to both inputs, with X cross Y giving Z. Swapping the arguments flips the sign,
// and parallel vectors give zero.
template <typename T>
constexpr Point3<T> Cross(Point3<T> a, Point3<T> b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <typename T>
T Length(Point2<T> p) {
    return std::sqrt(Dot(p, p));
}

template <typename T>
T Length(Point3<T> p) {
    return std::sqrt(Dot(p, p));
}

/// Of unit length, or zero for a zero vector.
template <typename T>
Point2<T> Normalized(Point2<T> p) {
    const T length = Length(p);
    return length == 0 ? p : p * (1 / length);
}

// Works on its own copy, so the caller's vector stays as it was; the factor that Normalize returns
// is dropped.
template <typename T>
Point3<T> Normalized(Point3<T> p) {
    p.Normalize();
    return p;
}

// Taken per component, so the result can be neither input: (1, 5, 2) and (3, 0, 2) give (1, 0, 2).
// With floats, a NaN in `a` stays, while one in `b` is passed over.
template <typename T>
constexpr Point3<T> Min(Point3<T> a, Point3<T> b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

template <typename T>
constexpr Point3<T> Max(Point3<T> a, Point3<T> b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// False as soon as one component is NaN or infinite.
template <typename T>
bool IsFinite(Point3<T> p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

/// Exactly `a` at 0 and exactly `b` at 1.
template <typename Value>
constexpr Value Lerp(const Value& a, const Value& b, float t) {
    // Weighting both ends is what makes t = 1 exact; a + (b - a) * t could miss `b` by a rounding
    // error. `t` is not clamped, so 1.5 between 0 and 10 gives 15.
    return a * (1 - t) + b * t;
}

}  // namespace KXMath

namespace voxtrel {

using Int2 = KXMath::Point2<int>;
using Float2 = KXMath::Point2<float>;
using Float3 = KXMath::Point3<float>;
using Float4 = KXMath::Point4<float>;
using Double3 = KXMath::Point3<double>;

using KXMath::kDegreesToRadians;
using KXMath::kPi;
using KXMath::kRadiansToDegrees;
using KXMath::Lerp;

}  // namespace voxtrel
