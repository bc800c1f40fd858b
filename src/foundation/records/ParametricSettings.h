#pragma once

#include <cstdint>

#include "foundation/math/Point.h"

namespace voxtrel {

/// The numbers are stored in scenes and presets. 9 is not used; it and every other unlisted value
/// mean that there is no shape.
enum class ParametricKind : int32_t {
    None = 0,
    Box = 1,
    Sphere = 2,
    Cylinder = 3,
    Tube = 4,
    Torus = 5,
    Cone = 6,
    Plane = 7,
    Capsule = 8,
    Star = 10,
    Gear = 11,
};

// Lengths are in model units. Counts are floats like every other setting; the generators truncate
// them.

struct BoxSettings {
    Float3 size{1, 1, 1};
    Float3 segments{1, 1, 1};
    float chamfer = 0.02f;
    float chamferSegments = 3;
    bool noSmoothing = false;

    bool operator==(const BoxSettings&) const = default;
};

struct ConeSettings {
    float sides = 30;
    float capSegments = 1;
    float heightSegments = 4;
    float height = 1;
    float radius = 0.5f;
    bool noSmoothing = false;

    bool operator==(const ConeSettings&) const = default;
};

struct CylinderSettings {
    float sides = 30;
    float capSegments = 1;
    float heightSegments = 1;
    float height = 1;
    float radius = 0.5f;
    float taper = 0;  ///< Narrows the lower end: 0 is a cylinder, 1 a cone.
    float chamfer = 0.02f;
    float chamferSegments = 3;
    bool noSmoothing = false;

    bool operator==(const CylinderSettings&) const = default;
};

struct TubeSettings {
    float sides = 30;
    float capSegments = 1;
    float heightSegments = 1;
    float innerRadius = 0.5f;  ///< A fraction of `radius`.
    float chamfer = 0.02f;
    float chamferSegments = 3;
    float height = 1;
    float radius = 0.5f;
    bool noSmoothing = false;

    bool operator==(const TubeSettings&) const = default;
};

struct TorusSettings {
    float ringSegments = 30;
    float sides = 20;
    float ringRadius1 = 1;  ///< The outer and the inner radius, in either order.
    float ringRadius2 = 0.5f;
    float twists = 0;
    bool noSmoothing = false;

    bool operator==(const TorusSettings&) const = default;
};

struct SphereSettings {
    float segments = 6;
    float diameter = 1;
    bool noSmoothing = false;

    bool operator==(const SphereSettings&) const = default;
};

struct PlaneSettings {
    bool twoSided = false;
    Float2 segments{1, 1};
    Float2 size{1, 1};

    bool operator==(const PlaneSettings&) const = default;
};

struct CapsuleSettings {
    float sides = 30;
    float capSegments = 30;
    float heightSegments = 2;
    float capRoundness = 0.3f;
    float height = 1;
    float radius = 0.5f;
    bool noSmoothing = false;

    bool operator==(const CapsuleSettings&) const = default;
};

struct StarSettings {
    float armLength = 0.5f;
    float bevelDepth = 0.3f;
    float extrude = 0.2f;
    float arms = 5;
    float armProportion = 0.35f;
    float faceSegments = 2;
    float sideSegments = 4;
    float extrudeSegments = 1;
    bool noSmoothing = false;

    bool operator==(const StarSettings&) const = default;
};

struct GearSettings {
    float teethWidth = 0.14f;
    float teethHeight = 0.15f;
    float teethAngle = 10;  ///< Degrees.
    float holeRadius = 0.6f;
    float gearDepth = 0.2f;
    float teethCount = 10;
    float edgeTaper = 0.02f;
    float spare1 = 0.02f;  ///< The spares are stored and compared, but change nothing.
    float teethPitch = 0.35f;
    float spare2 = 4;
    float socketSegments = 2;
    float horizontalSegments = 2;
    float depthSegments = 3;
    float taperSegments = 1;
    bool noSmoothing = false;

    bool operator==(const GearSettings&) const = default;
};

/// A parametric shape. Every group exists at all times; only that of `kind` is used, stored and
/// compared.
struct ParametricSettings {
    ParametricKind kind = ParametricKind::None;
    BoxSettings box;
    ConeSettings cone;
    CylinderSettings cylinder;
    TubeSettings tube;
    TorusSettings torus;
    SphereSettings sphere;
    PlaneSettings plane;
    CapsuleSettings capsule;
    StarSettings star;
    GearSettings gear;

    /// Whether both describe the same shape.
    bool operator==(const ParametricSettings& other) const {
        if (kind != other.kind) return false;
        switch (kind) {
            case ParametricKind::Box: return box == other.box;
            case ParametricKind::Sphere: return sphere == other.sphere;
            case ParametricKind::Cylinder: return cylinder == other.cylinder;
            case ParametricKind::Tube: return tube == other.tube;
            case ParametricKind::Torus: return torus == other.torus;
            case ParametricKind::Cone: return cone == other.cone;
            case ParametricKind::Plane: return plane == other.plane;
            case ParametricKind::Capsule: return capsule == other.capsule;
            case ParametricKind::Star: return star == other.star;
            case ParametricKind::Gear: return gear == other.gear;
            default: return true;
        }
    }
};

}  // namespace voxtrel
