/*
 * Finds the gizmo handle that a ray meets first. PickGizmoHandle carries the world-space ray into
 * the gizmo's space, tests the visible handles by their boxes and keeps the nearest hit. For the
 * rotate tool a box stands for a ring, whose test falls back on the box test.
 */
#include "editor/preview/tools/GizmoHits.h"

namespace voxtrel {
namespace {

// Indexed like the gizmo's handles, so the two orders must agree: a hit on handle 3 gives x and z.
constexpr AxisMask kHandleAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1},
                                    {1, 1, 0}, {0, 1, 1}, {1, 1, 1}};
constexpr float kRingTolerance = 0.05f;
constexpr float kNegligibleSlope = 0.00001f;

// A ray that runs along a pair of sides gets an infinite inverse. With sides at -1 and 1, an
// origin at 0 gives minus and plus infinity, which limit nothing; an origin at 2 gives minus
// infinity twice, a miss.
float InverseSlope(float slope) {
    if (std::abs(slope) > kNegligibleSlope) return 1 / slope;
    return slope >= 0 ? INFINITY : -INFINITY;
}

Float3 PointAt(const Ray& ray, float distance) {
    return ray.origin + ray.direction * distance;
}

}  // namespace

std::optional<float> IntersectRayBox(const Ray& ray, const Bounds& box) {
    float near = -INFINITY, far = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        const float inverse = InverseSlope(ray.direction[axis]);
        const float toMin = (box.min[axis] - ray.origin[axis]) * inverse;
        const float toMax = (box.max[axis] - ray.origin[axis]) * inverse;
        near = std::max(near, std::min(toMin, toMax));
        far = std::min(far, std::max(toMin, toMax));
    }
    // A box wholly behind the origin is no hit.
    if (near <= far && far >= 0 && std::isfinite(near)) return near;
    return std::nullopt;
}

std::optional<RingHit> IntersectRayRing(const Ray& ray, const Bounds& box, float tolerance) {
    const Float3 centre = box.Centre();
    const Float3 extents = box.max - box.min;
    const float radius = std::max({extents.x, extents.y, extents.z}) / 2 + tolerance;

    const Float3 fromCentre = ray.origin - centre;
    const float along = Dot(ray.direction, fromCentre);
    const float discriminant = along * along - (Dot(fromCentre, fromCentre) - radius * radius);
    if (discriminant < 0) return std::nullopt;
    const float sphereDistance = -along - std::sqrt(discriminant);

    // A ring seen from its edge: the ray enters the sphere within the ring's thin slab.
    const Bounds grown{box.min - Float3(tolerance), box.max + Float3(tolerance)};
    const Float3 entry = PointAt(ray, sphereDistance);
    const float thinnest = std::min({extents.x, extents.y, extents.z});
    for (int axis = 0; axis < 3; ++axis) {
        const bool inSlab = grown.min[axis] < entry[axis] && entry[axis] < grown.max[axis];
        if (extents[axis] == thinnest && inSlab) return RingHit{sphereDistance, sphereDistance};
    }

    // A ring seen from its face: the ray meets the slab near the rim.
    const std::optional<float> distance = IntersectRayBox(ray, grown);
    if (!distance) return std::nullopt;
    const float reach = Length(PointAt(ray, *distance) - centre);
    // With extents of 2, 2 and 0.1 and a tolerance of 0.05 the radius is 1.05, and the rim reaches
    // from 0.9 to 1.05.
    if (reach < radius - 3 * tolerance || reach > radius) return std::nullopt;
    return RingHit{*distance, sphereDistance};
}

std::optional<HandleHit> PickGizmoHandle(const GizmoLayout& gizmo, TransformTool tool,
                                         const Ray& ray) {
    // The inverse can change the direction's length, and the sphere test in IntersectRayRing needs
    // it to be 1.
    const Matrix4 toGizmo = gizmo.placement.Inverse();
    const Ray local{toGizmo.TransformPoint(ray.origin),
                    Normalized(toGizmo.TransformDirection(ray.direction))};

    std::optional<HandleHit> nearest;
    float nearestDistance = INFINITY;
    // Ranks by one distance and places the point by the other: a ring's point lies on its sphere,
    // even where the ray met the slab elsewhere. Of equal distances the earlier handle stays.
    const auto consider = [&](size_t handle, float distance, float grabDistance) {
        if (!(distance < nearestDistance)) return;
        nearestDistance = distance;
        nearest = HandleHit{kHandleAxes[handle], PointAt(local, grabDistance)};
    };

    for (size_t i = 0; i < std::min(gizmo.handles.size(), std::size(kHandleAxes)); ++i) {
        if (!gizmo.handles[i].visible) continue;
        const Bounds box{gizmo.handles[i].min, gizmo.handles[i].max};
        if (tool == TransformTool::Rotate) {
            const std::optional<RingHit> hit = IntersectRayRing(local, box, kRingTolerance);
            if (hit) consider(i, hit->distance, hit->sphereDistance);
        } else if (const std::optional<float> distance = IntersectRayBox(local, box)) {
            consider(i, *distance, *distance);
        }
    }
    return nearest;
}

}  // namespace voxtrel
