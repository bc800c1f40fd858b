/*
 * Makes quaternions from angles or a direction, blends them and turns them into matrices. FromRows
 * undoes ToMatrix, so the signs in the two must change together. Slerp and ToMatrix expect unit
 * quaternions and do not check.
 */
#include "foundation/math/Quaternion.h"

namespace KXMath {
namespace {

using Float3 = Point3<float>;

/// Below this 1 - cos, the sine that a slerp divides by is too inexact.
constexpr float kNearlyParallel = 1e-4f;
constexpr float kSmallestUsableTrace = 1e-5f;

float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// Solves for the largest component first, which keeps the division well conditioned.
Quaternion FromRows(Float3 r, Float3 u, Float3 d) {
    // The sum equals 4 * w * w, so s is 4 * w. The identity gives 4 and w = 1; a half turn gives
    // 0, and the largest diagonal entry then picks the component to divide by.
    if (const float trace = 1 + r.x + u.y + d.z; trace > kSmallestUsableTrace) {
        const float s = 2 * std::sqrt(trace);
        return {(d.y - u.z) / s, (r.z - d.x) / s, (u.x - r.y) / s, s / 4};
    }
    if (r.x > u.y && r.x > d.z) {
        const float s = 2 * std::sqrt(1 + r.x - u.y - d.z);
        return {s / 4, (r.y + u.x) / s, (d.x + r.z) / s, (d.y - u.z) / s};
    }
    if (u.y > d.z) {
        const float s = 2 * std::sqrt(1 + u.y - r.x - d.z);
        return {(r.y + u.x) / s, s / 4, (d.y + u.z) / s, (r.z - d.x) / s};
    }
    const float s = 2 * std::sqrt(1 + d.z - r.x - u.y);
    return {(d.x + r.z) / s, (d.y + u.z) / s, s / 4, (u.x - r.y) / s};
}

}  // namespace

Quaternion Quaternion::FromEuler(Float3 angles) {
    // Half angles, because this expands the product of the z, y and x quaternions, in that order.
    const float sx = std::sin(angles.x / 2), cx = std::cos(angles.x / 2);
    const float sy = std::sin(angles.y / 2), cy = std::cos(angles.y / 2);
    const float sz = std::sin(angles.z / 2), cz = std::cos(angles.z / 2);
    return {sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Quaternion Quaternion::LookRotation(Float3 direction) {
    const Float3 right = Normalized(Float3(direction.z, 0, -direction.x));
    const Float3 up = Normalized(Cross(direction, right));
    const Quaternion q = FromRows(right, up, direction);

    // Straight up, `right` and `up` are zero and FromRows returns (0.5, 0, 0, 0.5). Scaled to unit
    // length, that is the quarter turn about x that takes +Z to +Y.
    const float squaredLength = Dot(q, q);
    if (squaredLength == 0) return q;
    const float scale = 1 / std::sqrt(squaredLength);
    return {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
}

Quaternion Quaternion::Slerp(const Quaternion& goal, float t) const {
    const float dot = Dot(*this, goal);
    // A quaternion and its negative are the same rotation; the absolute value here and the sign
    // flip below choose the shorter arc.
    const float cosine = std::abs(dot);
    float own = 1 - t, other = t;
    if (1 - cosine > kNearlyParallel) {
        const float angle = std::acos(cosine);
        own = std::sin(own * angle) / std::sin(angle);
        other = std::sin(other * angle) / std::sin(angle);
    }
    if (dot < 0) other = -other;
    return {own * x + other * goal.x, own * y + other * goal.y, own * z + other * goal.z,
            own * w + other * goal.w};
}

// A quaternion that is not of unit length gives a matrix that is no pure rotation.
Matrix4 Quaternion::ToMatrix() const {
    return Matrix4()
        .SetRow(0, {1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)})
        .SetRow(1, {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)})
        .SetRow(2, {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)});
}

}  // namespace KXMath
