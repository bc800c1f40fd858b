/*
 * Converts rotations between angles, matrices, an axis with an angle, and plain directions.
 * RotationToMatrix multiplies one matrix per axis, the rightmost acting first, and
 * MatrixToRotation strips the scale and picks the extraction function for the order. They share
 * one sign convention: a positive angle about x tilts z towards y, one about y turns z towards -x,
 * and one about z turns x towards -y. The extraction functions read entries of exactly these
 * products, so a sign changed in one place breaks the others.
 */
#include "c4d/math/Rotation.h"

#include <numbers>

namespace c4d {

namespace {

using std::atan2;

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
constexpr double kSinglePi = std::numbers::pi_v<float>;
constexpr double kGimbalCosine = 0.005;
constexpr double kVerticalRadius = 1e-5;

// The limit lies about 0.29 degrees from a quarter turn. There the first and last rotations share
// an axis and the matrix shows only their sum or difference, so the callers set one of the two to
// 0 and let the other carry it all.
bool IsGimbalLocked(double middleAngle) {
    return std::abs(std::cos(middleAngle)) <= kGimbalCosine;
}

double HorizontalRadius(const C4DVector& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Each of these takes a matrix with unit axes.

C4DVector ToYxz(const C4DMatrix& m) {
    // The matrix is z * x * y, in which y.z is minus the sine of the middle angle. The functions
    // down to ToXyz follow the same pattern with the entry that suits their order.
    const double x = SafeAsin(-m.y.z);
    if (!IsGimbalLocked(x)) return {x, atan2(m.x.z, m.z.z), atan2(m.y.x, m.y.y)};
    const double y = atan2(m.x.y, m.x.x);
    // With x at -π/2 the entries hold y with its sign reversed: for y = 0.5, atan2 gives -0.5 and
    // the result is 2π + 0.5, the same rotation.
    return {x, m.y.z > 0 ? kTurn - y : y, 0};
}

C4DVector ToYzx(const C4DMatrix& m) {
    const double z = SafeAsin(m.y.x);
    if (!IsGimbalLocked(z)) return {atan2(-m.y.z, m.y.y), atan2(-m.z.x, m.x.x), z};
    const double y = atan2(m.x.z, -m.x.y);
    // With z at -π/2, atan2 yields π - y, which this undoes.
    return {0, m.y.x < 0 ? kPi - y : y, z};
}

C4DVector ToZyx(const C4DMatrix& m) {
    const double y = SafeAsin(-m.z.x);
    if (!IsGimbalLocked(y)) return {atan2(m.z.y, m.z.z), y, atan2(m.y.x, m.x.x)};
    const double x = atan2(-m.x.y, m.y.y);
    return {m.z.x < 0 ? -x : x, y, 0};
}

C4DVector ToZxy(const C4DMatrix& m) {
    const double x = SafeAsin(m.z.y);
    if (!IsGimbalLocked(x)) return {x, atan2(-m.z.x, m.z.z), atan2(-m.x.y, m.y.y)};
    const double y = atan2(m.y.x, m.x.x);
    return {x, m.z.y < 0 ? -y : y, 0};
}

C4DVector ToXzy(const C4DMatrix& m) {
    const double z = SafeAsin(-m.x.y);
    if (!IsGimbalLocked(z)) return {atan2(m.z.y, m.y.y), atan2(m.x.z, m.x.x), z};
    const double x = atan2(m.z.x, m.y.x);
    return {m.x.y > 0 ? x + kPi : x, 0, z};
}

C4DVector ToXyz(const C4DMatrix& m) {
    const double y = SafeAsin(m.x.z);
    if (!IsGimbalLocked(y)) return {atan2(-m.y.z, m.z.z), y, atan2(-m.x.y, m.x.x)};
    const double x = atan2(m.y.x, -m.z.x);
    return {m.x.z < 0 ? x - kPi : x, y, 0};
}

C4DVector ToHpb(const C4DMatrix& m) {
    C4DVector angles = VectorToRotation(m.z);
    if (angles.x < 0) angles.x += kTurn;

    // The cosine below cannot tell a bank from 2π minus that bank. The sign comes from m.x.y,
    // which is -sin(bank) * cos(pitch). When z is vertical that vanishes, but the heading is then
    // 0 and m.x.z is the sine of the bank, negated if z points down.
    bool overHalfTurn = m.x.y > 0;
    if (HorizontalRadius(m.z) < kVerticalRadius) overHalfTurn = m.z.y > 0 ? m.x.z < 0 : m.x.z > 0;
    const double bank = SafeAcos(std::cos(angles.x) * m.x.x + std::sin(angles.x) * m.x.z);
    angles.z = overHalfTurn ? kTurn - bank : bank;
    return angles;
}

/// Every rotation has a second set of angles, with the middle one mirrored.
C4DVector OtherAngles(const C4DVector& a, RotationOrder order) {
    // The mirrored angle is the one about the axis that acts second; for Hpb that is the pitch,
    // kept in y.
    switch (order) {
        case RotationOrder::Yxz:
        case RotationOrder::Zxy: return {kPi - a.x, a.y + kPi, a.z + kPi};
        case RotationOrder::Yzx:
        case RotationOrder::Xzy: return {a.x + kPi, a.y + kPi, kPi - a.z};
        default: return {a.x + kPi, kPi - a.y, a.z + kPi};
    }
}

/// Returns how far the angles remain from the reference in all.
double WrapAnglesNear(const C4DVector& reference, C4DVector& angles) {
    double distance = 0;
    for (int i = 0; i < 3; ++i) distance += std::abs(WrapAngleNear(reference[i], angles[i]));
    return distance;
}

}  // namespace

C4DMatrix RotationMatrixX(double angle) {
    const double s = std::sin(angle), c = std::cos(angle);
    return {{}, {1, 0, 0}, {0, c, -s}, {0, s, c}};
}

C4DMatrix RotationMatrixY(double angle) {
    const double s = std::sin(angle), c = std::cos(angle);
    return {{}, {c, 0, s}, {0, 1, 0}, {-s, 0, c}};
}

C4DMatrix RotationMatrixZ(double angle) {
    const double s = std::sin(angle), c = std::cos(angle);
    return {{}, {c, -s, 0}, {s, c, 0}, {0, 0, 1}};
}

C4DMatrix RotationToMatrix(const C4DVector& angles, RotationOrder order) {
    if (angles == kZeroVector) return kIdentityMatrix;
    const C4DMatrix x = RotationMatrixX(angles.x);
    const C4DMatrix y = RotationMatrixY(angles.y);
    const C4DMatrix z = RotationMatrixZ(angles.z);
    switch (order) {
        case RotationOrder::Yxz: return z * x * y;
        case RotationOrder::Yzx: return x * z * y;
        case RotationOrder::Zyx: return x * y * z;
        case RotationOrder::Zxy: return y * x * z;
        case RotationOrder::Xzy: return y * z * x;
        case RotationOrder::Xyz: return z * y * x;
        // The same product as Zxy, but with the angle about y in the first slot and the one about
        // x in the second.
        default: return RotationMatrixY(angles.x) * RotationMatrixX(angles.y) * z;
    }
}

C4DVector MatrixToRotation(const C4DMatrix& m, RotationOrder order) {
    // The extraction functions take matrix entries for sines and cosines, which holds only for
    // axes of length 1.
    const C4DMatrix unit = NormalizeAxes(m);
    switch (order) {
        case RotationOrder::Yxz: return ToYxz(unit);
        case RotationOrder::Yzx: return ToYzx(unit);
        case RotationOrder::Zyx: return ToZyx(unit);
        case RotationOrder::Zxy: return ToZxy(unit);
        case RotationOrder::Xzy: return ToXzy(unit);
        case RotationOrder::Xyz: return ToXyz(unit);
        default: return ToHpb(unit);
    }
}

C4DVector NearestRotation(const C4DVector& reference, const C4DVector& angles,
                          RotationOrder order) {
    C4DVector given = angles;
    C4DVector other = OtherAngles(angles, order);
    // Each call also wraps its set in place, so both are final by the time one is returned, and a
    // tie keeps the given set. Against a zero reference, Hpb angles {π, π, π} lose to {2π, 0, 2π},
    // which wraps to zeros.
    return WrapAnglesNear(reference, other) < WrapAnglesNear(reference, given) ? other : given;
}

C4DVector VectorToRotation(const C4DVector& direction) {
    const double radius = HorizontalRadius(direction);
    // A vertical direction has no heading of its own, so 0 is used. A zero direction ends here
    // too, with a pitch of -π/2.
    if (radius < kVerticalRadius) return {0, direction.y > 0 ? kPi / 2 : -kPi / 2, 0};
    const double turn = SafeAsin(direction.x / radius);
    // The arcsine covers only half a circle, and the sign of z selects the half. {1, 0, 0} gives a
    // heading of about 3π/2, and {0, 0, -1} gives π.
    return {direction.z > 0 ? -turn : turn + kPi, std::atan(direction.y / radius), 0};
}

AxisAngle MatrixToAxisAngle(const C4DMatrix& m) {
    const C4DMatrix u = NormalizeAxes(m);
    const C4DVector axis = VectorNormalize({u.y.z - u.z.y, u.z.x - u.x.z, u.x.y - u.y.x});
    if (axis == kZeroVector) return {};
    // The diagonal of a rotation sums to 1 + 2 * cos(angle), so a quarter turn sums to 1 and gives
    // acos(0).
    return {axis, SafeAcos((u.x.x + u.y.y + u.z.z - 1) / 2)};
}

// Builds the matrix from a unit quaternion. The axis may have any length but zero: {2, 0, 0} with
// π/2 gives the matrix of RotationMatrixX(π/2).
C4DMatrix AxisAngleToMatrix(const C4DVector& axis, double angle) {
    if (axis == kZeroVector || angle == 0) return kIdentityMatrix;
    const auto [x, y, z] = VectorNormalize(axis) * std::sin(angle / 2);
    const double w = std::cos(angle / 2);
    return {{},
            {1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
}

double WrapAngleNear(double reference, double& angle) {
    const double turns = (angle - reference) / kTurn;
    // Taking the floor leaves a difference from 0 up to a turn, and the next line shifts it to
    // [-π, π). In degrees, 10 against a reference of 350 leaves 20, and the angle becomes 370.
    double difference = kTurn * (turns - std::floor(turns));
    if (difference >= kPi) difference -= kTurn;
    angle = reference + difference;
    return difference;
}

double SafeAsin(double x) {
    // Rounding can push an entry of a unit axis just past 1, where std::asin would return NaN.
    if (x >= 1) return kSinglePi / 2;
    return x <= -1 ? -kSinglePi / 2 : std::asin(x);
}

double SafeAcos(double x) {
    if (x >= 1) return 0;
    return x <= -1 ? kSinglePi : std::acos(x);
}

}  // namespace c4d
