#pragma once

#include "foundation/math/Matrix4.h"

namespace KXMath {

/// A rotation. Only `LookRotation` normalises its result.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    /// The same rotation as `Matrix4::FromEuler`.
    static Quaternion FromEuler(Point3<float> angles);

    /// Turns +Z onto `direction`, with +Y as up.
    static Quaternion LookRotation(Point3<float> direction);

    constexpr bool operator==(const Quaternion&) const = default;

    /// The Hamilton product.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    /// The rotation at `t` on the shorter arc from this one to `goal`.
    Quaternion Slerp(const Quaternion& goal, float t) const;

    Matrix4 ToMatrix() const;
};

}  // namespace KXMath

namespace voxtrel {
using KXMath::Quaternion;
}
