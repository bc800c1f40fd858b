// The vertex count of each generator, from the same counts that it truncates. Where a generator
// decides on a rounding from its lengths, the count assumes the rounding, and may come out a
// little high.

#include "geometry/primitives/Generators.h"
#include "geometry/primitives/ShapeBuilder.h"

namespace voxtrel {
namespace {

constexpr double kQuad = 4;
constexpr double kTriangle = 3;

/// Cells of rows r, each with one more column than the one before: a wedge of `rows` rows.
double WedgeVertices(double rows) {
    return kQuad * rows * (rows - 1) / 2 + kTriangle * rows;
}

/// One quad a sector for each row of each band, but a triangle for the last row of a band that
/// closes in a point.
double LatheVertices(float sides, double rows, double pointedBands) {
    return Count(sides, 3) * (kQuad * rows - (kQuad - kTriangle) * pointedBands);
}

double CountBox(const BoxSettings& box) {
    const double x = Count(box.segments.x, 1), y = Count(box.segments.y, 1);
    const double z = Count(box.segments.z, 1);
    const double faces = 2 * kQuad * x * z + kQuad * y * (2 * x + 2 * z);
    if (!(box.chamfer > 0)) return faces;
    const double c = Count(box.chamferSegments, 1);
    const double corners = 8 * (kQuad * c * (c - 1) + kTriangle * c);
    return faces + 2 * kQuad * c * (2 * x + 2 * z) + corners + 4 * kQuad * c * y;
}

double CountCylinder(const CylinderSettings& cylinder) {
    const double wall = Count(cylinder.heightSegments, 1);
    const double cap = Count(cylinder.capSegments, 1);
    const bool pointed = !(cylinder.taper < 1) || cylinder.radius == 0;
    const bool rounded = cylinder.chamfer > 0 && cylinder.height > 0 && !pointed;
    const double rounding = rounded ? Count(cylinder.chamferSegments, 1) : 0;
    // A pointed cylinder has one end, a cap, and a wall that closes in the point.
    const double ends = pointed ? 1 : 2;
    return LatheVertices(cylinder.sides, wall + ends * (rounding + cap), ends + pointed);
}

double CountTube(const TubeSettings& tube) {
    if (tube.innerRadius == 0) {
        return CountCylinder({.sides = tube.sides,
                              .capSegments = tube.capSegments,
                              .heightSegments = tube.heightSegments,
                              .height = tube.height,
                              .radius = tube.radius,
                              .chamfer = tube.chamfer,
                              .chamferSegments = tube.chamferSegments});
    }
    const double wall = Count(tube.heightSegments, 1);
    const double ring = Count(tube.capSegments, 1);
    const bool rounded = tube.chamfer > 0 && tube.height > 0 && tube.innerRadius < 1;
    const double rounding = rounded ? Count(tube.chamferSegments, 1) : 0;
    return LatheVertices(tube.sides, 2 * wall + 4 * rounding + 2 * ring, 0);
}

double CountCapsule(const CapsuleSettings& capsule) {
    return LatheVertices(capsule.sides,
                         Count(capsule.heightSegments, 1) + 2.0 * Count(capsule.capSegments, 1), 2);
}

double CountStar(const StarSettings& star) {
    const double arms = Count(star.arms, 1), rings = Count(star.faceSegments, 1);
    const double steps = Count(star.sideSegments, 1), band = Count(star.extrudeSegments, 1);
    const double edges = 2 * arms;
    // Each edge of each face: a fan of triangles round the apex, then rings of quads.
    const double faces = 2 * edges * steps * (kTriangle + kQuad * (rings - 1));
    return faces + (star.extrude != 0 ? kQuad * edges * steps * band : 0);
}

double CountGear(const GearSettings& gear) {
    const double teeth = Count(gear.teethCount, 0);
    const double across = Count(gear.horizontalSegments, 1), deep = Count(gear.depthSegments, 1);
    const double steps = Count(gear.taperSegments, 1), socket = Count(gear.socketSegments, 1);
    const double mitres = 8 * WedgeVertices(steps);
    const double strips = 2 * kQuad * across * steps;
    const double sockets = socket * (2 * kQuad * steps + kQuad * deep);
    const double toothEdges = 4 * steps + 2 * across + 2 * deep;
    const double tooth = kQuad * across * deep + 2 * kQuad * toothEdges +
                         2 * kQuad * steps * (across + deep) + 4 * WedgeVertices(steps);
    // Per point of the faces' outer edge: two faces, two hole chamfers and the hole's wall.
    const double hub = 5 * kQuad * (2 * steps + across + socket);
    return teeth * (mitres + strips + sockets + tooth + hub);
}

}  // namespace

double CountShapeVertices(const ParametricSettings& settings) {
    using enum ParametricKind;
    switch (settings.kind) {
        case Box: return CountBox(settings.box);
        case Sphere: {
            const double segments = Count(settings.sphere.segments, 0);
            return 20 * kTriangle * segments * segments;
        }
        case Cylinder: return CountCylinder(settings.cylinder);
        case Tube: return CountTube(settings.tube);
        case Torus: {
            const double sides = Count(settings.torus.sides, 0);
            return kQuad * Count(settings.torus.ringSegments, 0) * sides;
        }
        case Cone: {
            const ConeSettings& cone = settings.cone;
            return CountCylinder({.sides = cone.sides,
                                  .capSegments = cone.capSegments,
                                  .heightSegments = cone.heightSegments,
                                  .height = cone.height,
                                  .radius = cone.radius,
                                  .taper = 1,
                                  .chamfer = 0});
        }
        case Plane: {
            const PlaneSettings& plane = settings.plane;
            const double sides = plane.twoSided ? 2 : 1;
            return sides * kQuad * Count(plane.segments.x, 0) * Count(plane.segments.y, 0);
        }
        case Capsule: return CountCapsule(settings.capsule);
        case Star: return CountStar(settings.star);
        case Gear: return CountGear(settings.gear);
        default: return 0;
    }
}

}  // namespace voxtrel
