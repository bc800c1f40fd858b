/*
 * Builds the meshes of the guides, gizmos and markers from lines, quads and outlines turned about
 * an axis. Each builder fills a Sketch of its own: StartMesh comes first, because shapes go to the
 * last group of the last mesh, and Finish comes last, because it computes the bounds and moves the
 * model out. The order of meshes in the move, rotate and scale gizmos follows the order of handles
 * that GizmoLayout describes, so the two must change together.
 */
#include "render/scene/overlays/OverlayGeometry.h"

namespace voxtrel {
namespace {

struct Paint {
    const char* name;
    Float3 color;
    float opacity = 1;
};

// The Y direction is negative, so a shape built along axis 1 extends toward -y; Arrow(1, 0.45f)
// has its tip at y = -0.45.
constexpr Float3 kAxes[] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
constexpr Paint kAxisPaints[] = {
    {"X", {0.93f, 0.23f, 0.21f}}, {"Y", {0.36f, 0.80f, 0.24f}}, {"Z", {0.22f, 0.47f, 0.98f}}};
constexpr Paint kPickPaint{"Pick Area", Float3(1), 0};
constexpr Paint kCentrePaint{"Centre", Float3(0.88f)};
constexpr Paint kMarkerPaint{"Marker", {0.04f, 0.75f, 0.95f}};
constexpr Paint kLinePaint{"Default", Float3(1)};

constexpr float kHalfGrid = kGuideGridExtent / 2;
constexpr int kMinorLinesPerUnit = 10;
constexpr float kBracketLength = 0.2f;

constexpr int kSides = 16;
constexpr int kRingSegments = 96;
constexpr float kStemRadius = 0.009f;
constexpr float kHeadRadius = 0.05f;
constexpr float kArrowHeadLength = 0.2f;
constexpr float kCubeHalfSize = 0.045f;
constexpr float kCentreHalfSize = 0.06f;
constexpr float kPlaneHandleSize = 0.32f;
constexpr float kRingRadius = 0.8f;

/// Adds shapes to the last material group of the last mesh. They have no inside or outside, since
/// overlays are unlit and drawn from both sides.
class Sketch {
public:
    void StartMesh(const Paint& paint) {
        model_.meshes.emplace_back().name = paint.name;
        StartGroup(paint);
    }

    // Needs a mesh to be started. The index is the material count before the push, so it names the
    // material added next; a paint used twice gives two materials.
    void StartGroup(const Paint& paint) {
        model_.meshes.back().groups.push_back({.material = int32_t(model_.materials.size())});
        model_.materials.push_back(
            {.name = paint.name, .diffuseColor = paint.color, .opacity = paint.opacity});
    }

    // A triangle whose first two corners are the same vertex: it has no area to fill, and only its
    // edges show the line.
    void Line(Float3 from, Float3 to) {
        const int32_t start = Vertex(from);
        Triangles().push_back({start, start, Vertex(to)});
    }

    // The corners must go round the outline, since both triangles share the diagonal from a to c.
    void Quad(Float3 a, Float3 b, Float3 c, Float3 d) {
        const int32_t i[] = {Vertex(a), Vertex(b), Vertex(c), Vertex(d)};
        Triangles().push_back({i[0], i[1], i[2]});
        Triangles().push_back({i[0], i[2], i[3]});
    }

    void Patch(Float3 corner, Float3 u, Float3 v) {
        Quad(corner, corner + u, corner + u + v, corner + v);
    }

    // The other two axes follow cyclically, so for axis 1 they are 2 and 0. Each face starts at
    // its corner, centre + side - u - v, and spans twice the half size both ways.
    void Cube(Float3 centre, float halfSize) {
        for (int axis = 0; axis < 3; ++axis) {
            const Float3 n = kAxes[axis] * halfSize;
            const Float3 u = kAxes[(axis + 1) % 3] * halfSize;
            const Float3 v = kAxes[(axis + 2) % 3] * halfSize;
            for (const Float3 side : {n, -n}) Patch(centre + side - u - v, u * 2, v * 2);
        }
    }

    /// Turns an outline of (distance along the axis, radius) about an axis through `origin`.
    void Revolve(Float3 origin, int axis, const std::vector<Float2>& outline, int sides = kSides) {
        // The modulo makes the last strip end exactly where the first began: with 16 sides, side
        // 16 is taken as side 0, at angle 0.
        const auto at = [&](Float2 point, int side) {
            const float angle = 2 * kPi * float(side % sides) / float(sides);
            const Float3 outward =
                kAxes[(axis + 1) % 3] * std::cos(angle) + kAxes[(axis + 2) % 3] * std::sin(angle);
            return origin + kAxes[axis] * point.x + outward * point.y;
        };
        // Joins neighbouring outline points only. An outline must repeat its first point to close,
        // as in Ring, or start and end at radius 0 to have closed ends, as in Rod.
        for (size_t i = 1; i < outline.size(); ++i) {
            for (int side = 0; side < sides; ++side) {
                Quad(at(outline[i - 1], side), at(outline[i], side), at(outline[i], side + 1),
                     at(outline[i - 1], side + 1));
            }
        }
    }

    void Rod(Float3 origin, int axis, float from, float to) {
        Revolve(origin, axis, {{from, 0}, {from, kStemRadius}, {to, kStemRadius}, {to, 0}});
    }

    // The length includes the head, so it must exceed kArrowHeadLength: 1 gives a stem of 0.8, and
    // 0.45 one of 0.25.
    void Arrow(int axis, float length) {
        const float neck = length - kArrowHeadLength;
        Rod({}, axis, 0, neck);
        Revolve({}, axis, {{neck, 0}, {neck, kHeadRadius}, {length, 0}});
    }

    // The cross-section is a diamond about the given radius, reaching r to each side: for 0.8 it
    // runs from 0.7883 to 0.8117.
    void Ring(int axis, float radius) {
        constexpr float r = kStemRadius * 1.3f;
        Revolve({}, axis,
                {{-r, radius}, {0, radius + r}, {r, radius}, {0, radius - r}, {-r, radius}},
                kRingSegments);
    }

    ModelData Finish() {
        for (ModelMesh& mesh : model_.meshes) mesh.ComputeBounds(model_.vertices);
        model_.halfExtent = 1;
        return std::move(model_);
    }

private:
    // Adds a new vertex at every call, even for a repeated position. Normal and tangent are
    // constants, as unlit shapes do not depend on them.
    int32_t Vertex(Float3 position) {
        model_.vertices.push_back({.position = position, .normal{0, 1, 0}, .tangent{1, 0, 0, 1}});
        return int32_t(model_.vertices.size() - 1);
    }
    TriangleList& Triangles() { return model_.meshes.back().groups.back().triangles; }

    ModelData model_;
};

/// A square between two axes, whose two outer edges have the colours of those axes.
void AddPlaneHandles(Sketch& sketch) {
    // For the pair (0, 2), the rod at X = 0.32 runs along Z in the colour of X, and the rod at Z =
    // 0.32 runs along X in the colour of Z. The filled square has a group of its own with opacity
    // 0.
    for (const auto& [a, b] : {std::pair(0, 2), std::pair(0, 1), std::pair(1, 2)}) {
        sketch.StartMesh(kPickPaint);
        sketch.Patch({}, kAxes[a] * kPlaneHandleSize, kAxes[b] * kPlaneHandleSize);
        sketch.StartGroup(kAxisPaints[a]);
        sketch.Rod(kAxes[a] * kPlaneHandleSize, b, 0, kPlaneHandleSize);
        sketch.StartGroup(kAxisPaints[b]);
        sketch.Rod(kAxes[b] * kPlaneHandleSize, a, 0, kPlaneHandleSize);
    }
}

}  // namespace

ModelData BuildGuideGrid() {
    Sketch sketch;
    for (const int linesPerUnit : {1, kMinorLinesPerUnit}) {
        sketch.StartMesh(kLinePaint);
        const int last = kGuideGridExtent / 2 * linesPerUnit;
        for (int i = -last; i <= last; ++i) {
            // Divides a whole number instead of adding up steps, so no rounding error builds up:
            // with 10 lines per unit, i = 5 lies at 0.5.
            const float at = float(i) / float(linesPerUnit);
            sketch.Line({at, 0, kHalfGrid}, {at, 0, -kHalfGrid});
            sketch.Line({kHalfGrid, 0, at}, {-kHalfGrid, 0, at});
        }
    }
    return sketch.Finish();
}

ModelData BuildGuideAxes() {
    Sketch sketch;
    for (const Float3 axis : {kAxes[0], kAxes[2]}) {
        sketch.StartMesh(kLinePaint);
        sketch.Line(axis * kHalfGrid, axis * -kHalfGrid);
    }
    return sketch.Finish();
}

ModelData BuildGuideCross() {
    Sketch sketch;
    sketch.StartMesh(kLinePaint);
    for (const Float3 axis : kAxes) sketch.Line(axis, -axis);
    return sketch.Finish();
}

ModelData BuildCornerBrackets() {
    Sketch sketch;
    sketch.StartMesh(kLinePaint);
    for (int bits = 0; bits < 8; ++bits) {
        // The bits pick a corner of the cube from 0 to 1: 5 is binary 101 and gives (1, 0, 1).
        const Float3 corner(float(bits & 1), float(bits >> 1 & 1), float(bits >> 2));
        for (int axis = 0; axis < 3; ++axis) {
            Float3 end = corner;
            // Points inward from either end: 0 becomes 0.2 and 1 becomes 0.8.
            end[axis] = std::abs(corner[axis] - kBracketLength);
            sketch.Line(corner, end);
        }
    }
    return sketch.Finish();
}

ModelData BuildGizmoPlane() {
    Sketch sketch;
    sketch.StartMesh(kLinePaint);
    sketch.Patch({-2, -2, 0}, {4, 0, 0}, {0, 4, 0});
    return sketch.Finish();
}

ModelData BuildMoveGizmo() {
    Sketch sketch;
    for (int axis = 0; axis < 3; ++axis) {
        sketch.StartMesh(kAxisPaints[axis]);
        sketch.Arrow(axis, 1);
    }
    AddPlaneHandles(sketch);
    return sketch.Finish();
}

ModelData BuildRotateGizmo() {
    Sketch sketch;
    for (int axis = 0; axis < 3; ++axis) {
        sketch.StartMesh(kAxisPaints[axis]);
        sketch.Ring(axis, kRingRadius);
    }
    return sketch.Finish();
}

ModelData BuildScaleGizmo() {
    Sketch sketch;
    for (int axis = 0; axis < 3; ++axis) {
        sketch.StartMesh(kAxisPaints[axis]);
        // The rod runs from the face of the centre cube, at 0.06, to the middle of the end cube,
        // at 0.955; that cube spans 0.91 to 1, so the handle ends at 1 like the move gizmo's
        // arrow.
        sketch.Rod({}, axis, kCentreHalfSize, 1 - kCubeHalfSize);
        sketch.Cube(kAxes[axis] * (1 - kCubeHalfSize), kCubeHalfSize);
    }
    AddPlaneHandles(sketch);
    sketch.StartMesh(kCentrePaint);
    sketch.Cube({}, kCentreHalfSize);
    return sketch.Finish();
}

ModelData BuildMirrorMarker() {
    constexpr float kHalfSize = 0.45f;
    Sketch sketch;
    sketch.StartMesh(kMarkerPaint);
    for (const float side : {-kHalfSize, kHalfSize}) {
        sketch.Rod(kAxes[2] * side, 0, -kHalfSize, kHalfSize);
        sketch.Rod(kAxes[0] * side, 2, -kHalfSize, kHalfSize);
    }
    sketch.Arrow(1, kHalfSize);
    return sketch.Finish();
}

ModelData BuildSphericalMarker() {
    constexpr float kRadius = 0.25f;
    Sketch sketch;
    sketch.StartMesh(kMarkerPaint);
    sketch.Ring(2, kRadius);
    // Both points lie at distance 0 along the axis, so the outline sweeps a flat disc of radius
    // 0.05 in the ring's plane.
    sketch.Revolve({}, 2, {{0, 0}, {0, kHeadRadius}});
    return sketch.Finish();
}

}  // namespace voxtrel
