/*
 * Ties each setting of a parametric shape to a numeric tag, in one table per shape that serves
 * both saving and loading. A table passes its tag and member pairs to `field`, which is a
 * `FieldWriter` or a `FieldReader`, and `ShapeFields` picks the table for a kind. Writing runs the
 * table of the current kind, while reading offers a record to all of them. A tag must therefore be
 * unique across the tables, not just within its own.
 */
#include "foundation/scene/ParametricFields.h"

#include "foundation/files/ChunkFields.h"

namespace voxtrel {
namespace {

constexpr uint32_t kKindTag = 210;

// `box` is const when writing and mutable when reading, which is why these functions are
// templates. The tag alone identifies a stored value, so a member may be renamed or its line
// moved, but its number has to stay.
void BoxFields(auto& box, auto& field) {
    field(211, box.size);
    field(230, box.chamfer);
    field(231, box.chamferSegments);
    field(232, box.noSmoothing);
    field(241, box.segments);
}

void SphereFields(auto& sphere, auto& field) {
    field(227, sphere.segments);
    field(228, sphere.diameter);
    field(229, sphere.noSmoothing);
}

void CylinderFields(auto& cylinder, auto& field) {
    field(215, cylinder.sides);
    field(216, cylinder.height);
    field(261, cylinder.radius);
    field(217, cylinder.noSmoothing);
    // The jump from 217 to 235 is needed: 218 to 234 belong to the tube, torus, sphere, box and
    // plane.
    field(235, cylinder.heightSegments);
    field(236, cylinder.capSegments);
    field(262, cylinder.taper);
    field(265, cylinder.chamfer);
    field(266, cylinder.chamferSegments);
}

void TubeFields(auto& tube, auto& field) {
    field(218, tube.sides);
    field(219, tube.innerRadius);
    field(220, tube.height);
    field(242, tube.radius);
    field(221, tube.noSmoothing);
    field(237, tube.heightSegments);
    field(238, tube.capSegments);
    field(263, tube.chamferSegments);
    field(243, tube.chamfer);
}

void TorusFields(auto& torus, auto& field) {
    field(222, torus.ringSegments);
    field(223, torus.sides);
    field(224, torus.ringRadius1);
    field(225, torus.ringRadius2);
    field(226, torus.noSmoothing);
    field(291, torus.twists);
}

void ConeFields(auto& cone, auto& field) {
    field(212, cone.sides);
    field(213, cone.height);
    field(214, cone.noSmoothing);
    field(239, cone.heightSegments);
    field(240, cone.capSegments);
    field(264, cone.radius);
}

void PlaneFields(auto& plane, auto& field) {
    // This is 233, between the box's 232 and the plane's own 234. It is defined in the header,
    // where other code can name it too.
    field(kPlaneSegmentsTag, plane.segments);
    field(234, plane.size);
    field(292, plane.twoSided);
}

void CapsuleFields(auto& capsule, auto& field) {
    field(244, capsule.sides);
    field(245, capsule.height);
    field(246, capsule.radius);
    field(247, capsule.noSmoothing);
    field(248, capsule.heightSegments);
    field(249, capsule.capSegments);
    field(260, capsule.capRoundness);
}

void StarFields(auto& star, auto& field) {
    field(267, star.bevelDepth);
    field(268, star.extrude);
    field(269, star.armLength);
    field(270, star.arms);
    field(271, star.noSmoothing);
    field(272, star.faceSegments);
    field(273, star.sideSegments);
    field(274, star.extrudeSegments);
    field(275, star.armProportion);
}

void GearFields(auto& gear, auto& field) {
    field(276, gear.edgeTaper);
    field(277, gear.noSmoothing);
    field(278, gear.gearDepth);
    field(279, gear.spare1);
    field(280, gear.holeRadius);
    field(281, gear.horizontalSegments);
    field(282, gear.spare2);
    field(283, gear.teethAngle);
    field(284, gear.teethCount);
    field(285, gear.teethWidth);
    field(286, gear.teethPitch);
    field(287, gear.depthSegments);
    field(288, gear.taperSegments);
    field(289, gear.teethHeight);
    field(290, gear.socketSegments);
}

// The kind is passed separately from the shape because reading tries kinds other than the shape's
// own.
void ShapeFields(auto& shape, ParametricKind kind, auto& field) {
    switch (kind) {
        case ParametricKind::Box: return BoxFields(shape.box, field);
        case ParametricKind::Sphere: return SphereFields(shape.sphere, field);
        case ParametricKind::Cylinder: return CylinderFields(shape.cylinder, field);
        case ParametricKind::Tube: return TubeFields(shape.tube, field);
        case ParametricKind::Torus: return TorusFields(shape.torus, field);
        case ParametricKind::Cone: return ConeFields(shape.cone, field);
        case ParametricKind::Plane: return PlaneFields(shape.plane, field);
        case ParametricKind::Capsule: return CapsuleFields(shape.capsule, field);
        case ParametricKind::Star: return StarFields(shape.star, field);
        case ParametricKind::Gear: return GearFields(shape.gear, field);
        // A kind without a table has no settings to pass on, so writing it yields the kind's
        // record alone.
        default: return;
    }
}

}  // namespace

// A sphere passes tags 210, 227, 228 and 229 to the writer. Settings held for the other kinds are
// not passed on, so they do not survive saving and loading.
void WriteParametricTags(const ParametricSettings& shape, ChunkWriter& writer) {
    FieldWriter field(writer);
    field(kKindTag, shape.kind);
    ShapeFields(shape, shape.kind, field);
}

// The outcome does not depend on `shape.kind`, so a setting may arrive before the record that
// names the kind.
bool ReadParametricTag(ParametricSettings& shape, const ChunkRecord& record) {
    FieldReader field(record);
    field(kKindTag, shape.kind);
    // `Gear` is the upper bound. A kind numbered after it would be written by its table but not
    // read back until this bound is moved.
    for (int32_t kind = 0; kind <= static_cast<int32_t>(ParametricKind::Gear); ++kind) {
        // Takes the loop's kind, not the shape's: tag 234 sets `plane.size` even while the shape
        // is a box.
        ShapeFields(shape, ParametricKind{kind}, field);
    }
    // Covers the kind's tag and all the tables together, so the caller can try a refused record
    // elsewhere.
    return field.Matched();
}

}  // namespace voxtrel
