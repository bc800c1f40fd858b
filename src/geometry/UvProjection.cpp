/*
 * Writes texture coordinates into the vertices of a triangle list by projecting positions onto a
 * plane, box, sphere or cylinder, or by giving each triangle fixed corners. projectTexture turns a
 * numeric mapping mode into a call to one of the project functions, which walk the triangles and
 * write uv through their indices, so a vertex that no triangle names keeps its own. A vertex
 * shared by several triangles ends with the value from the last one. Sphere and cylinder use
 * Longitude, built anew for each triangle, for the coordinate around the axis.
 */
#include <algorithm>
#include <cmath>

#include "foundation/log/Profiler.h"
#include "geometry/MeshMath.h"
#include "geometry/ModelTools.h"

namespace voxtrel::ModelTools {
namespace {

using Component = float Float3::*;
constexpr Component kX = &Float3::x;
constexpr Component kY = &Float3::y;
constexpr Component kZ = &Float3::z;

constexpr float kInversePi = 0.31830987f;

// The span leaves an equal margin at both ends: 0.01 + 0.98 + 0.01 = 1.
constexpr float kPlaneMargin = 0.01f;
constexpr float kPlaneSpan = 0.98f;
constexpr float kSmallestPlaneExtent = 0.0001f;
constexpr float kPoleTolerance = 0.01f;
// The cosine of about 8 degrees: a normal closer than that to the cylinder's axis belongs to a
// cap.
constexpr float kCapNormal = 0.99f;

// `u` and `v` pick the position components that become the coordinates. The mirror flags count
// only when projectBox is asked to mirror.
struct BoxFace {
    Float3 direction;
    Component u, v;
    bool mirrorsU, mirrorsV;
};

/// On a tie the earlier face wins.
constexpr BoxFace kBoxFaces[] = {
    {{+1, 0, 0}, kZ, kY, false, false}, {{-1, 0, 0}, kZ, kY, true, false},
    {{0, +1, 0}, kX, kZ, false, false}, {{0, -1, 0}, kX, kZ, false, true},
    {{0, 0, +1}, kX, kY, true, false},  {{0, 0, -1}, kX, kY, false, false},
};

// The largest dot product finds the axis and sign that dominate: (0.2, -0.9, 0.3) gives 0.9 for
// the -y face. A zero normal ties on all faces and so takes +x.
const BoxFace& NearestBoxFace(Float3 normal) {
    return *std::ranges::max_element(
        kBoxFaces, {}, [&](const BoxFace& face) { return Dot(normal, face.direction); });
}

/// The u of a projection around an axis, for the corners of one triangle. It runs from -1 to 0 and
/// jumps where `across` changes sign behind the axis; a triangle over that seam is kept whole.
class Longitude {
public:
    Longitude(const VertexArray& vertices, const Triangle& triangle, Component across,
              Component front)
        : across_(across), front_(front) {
        const auto reachesBelowZero = [&](Component component) {
            return std::ranges::any_of(
                triangle, [&](int32_t index) { return vertices[index].position.*component < 0; });
        };
        // Decided once from all three corners, so that they agree on whether to shift.
        nearSeam_ = reachesBelowZero(across) && reachesBelowZero(front);
    }

    float operator()(Float3 point) const {
        // Adding zero turns -0 into +0, which atan2 would put on the other side of the seam.
        const float across = point.*across_ + 0.0f;
        // Only signs and ratio matter, so the point need not have unit length. With front -1,
        // across 0.1 gives -0.984 and across -0.1 gives -0.016; near the seam the first becomes
        // 0.016, right beside the second.
        const float u = -std::atan2(across, point.*front_) * kInversePi * 0.5f - 0.5f;
        return nearSeam_ && across >= 0 ? u + 1 : u;
    }

private:
    Component across_;
    Component front_;
    bool nearSeam_;
};

// Begin and End must name the same entry, so both take this one string, built on the first call.
const std::string& ProfilerEntry() {
    static const std::string kEntry =
        Profiler::MakeEntryName("LoadModel-UV", "ModelTools::setupVertexOptimizer", 209);
    return kEntry;
}

}  // namespace

// The caller keeps the result and hands it to finishVertexOptimizer.
double setupVertexOptimizer() {
    return Profiler::Instance().Begin(ProfilerEntry());
}

void finishVertexOptimizer(double startMs) {
    Profiler::Instance().End(ProfilerEntry(), startMs);
}

// Modes outside 1 to 12 leave the coordinates as they are.
void projectTexture(int32_t uvMapping, VertexArray& vertices, const TriangleList& triangles,
                    Float3 boundsMin, Float3 boundsMax) {
    const auto box = [&](bool preserveAspect, bool mirrored) {
        projectBox(vertices, triangles, boundsMin, boundsMax, preserveAspect, mirrored);
    };
    const auto plane = [&](ProjectionPlane which) {
        projectPlane(vertices, triangles, boundsMin, boundsMax, which);
    };
    const auto cylinder = [&](Axis axis) {
        projectCylinder(vertices, triangles, boundsMin, boundsMax, axis);
    };
    switch (uvMapping) {
        case 1: return projectSphere(vertices, triangles);
        case 2: return box(false, false);
        case 3: return box(true, false);
        case 4: return plane(ProjectionPlane::XY);
        case 5: return plane(ProjectionPlane::YZ);
        case 6: return plane(ProjectionPlane::XZ);
        case 7: return projectPolygon(vertices, triangles);
        case 8: return box(true, true);
        case 9: return box(false, true);
        case 10: return cylinder(Axis::X);
        case 11: return cylinder(Axis::Y);
        case 12: return cylinder(Axis::Z);
        default: return;
    }
}

void projectPlane(VertexArray& vertices, const TriangleList& triangles, Float3 boundsMin,
                  Float3 boundsMax, ProjectionPlane plane) {
    const Component u = plane == ProjectionPlane::YZ ? kY : kX;
    const Component v = plane == ProjectionPlane::XY ? kY : kZ;
    const Float3 extent = boundsMax - boundsMin;
    // The larger extent scales both axes, so the picture is not stretched.
    const float span = std::max(extent.*u, extent.*v);
    // Negated so that a span that is not a number also returns here, before the division.
    if (!(span > kSmallestPlaneExtent)) return;

    // Only the group's own corners: another group may keep the coordinates of its source.
    const float scale = kPlaneSpan / span;
    for (const Triangle& triangle : triangles) {
        for (const int32_t index : triangle) {
            ModelVertex& vertex = vertices[index];
            vertex.uv = {(vertex.position.*u + 1) * scale + kPlaneMargin,
                         (vertex.position.*v + 1) * scale + kPlaneMargin};
        }
    }
}

void projectBox(VertexArray& vertices, const TriangleList& triangles, Float3 boundsMin,
                Float3 boundsMax, bool preserveAspect, bool mirrored) {
    // This is minus half the extent, so positions are expected to be centred on the origin. With
    // an extent of 4, low is -2 and position 1 lies 3 of 4 along.
    const Float3 low = boundsMin - (boundsMin + boundsMax) * 0.5f;
    Float3 extent = boundsMax - boundsMin;
    if (Length(extent) == 0) return;
    // Only the divisor changes, not `low`: with extents 4 and 2, the shorter axis runs from 0 to
    // 0.5.
    if (preserveAspect) extent = Float3(std::max({extent.x, extent.y, extent.z}));

    const auto coordinate = [&](Float3 position, Component axis, bool mirrors) {
        const float along = Fraction(position.*axis - low.*axis, extent.*axis);
        return mirrored && mirrors ? 1 - along : along;
    };
    for (const Triangle& triangle : triangles) {
        const BoxFace& face = NearestBoxFace(FaceNormal(vertices, triangle));
        for (int32_t index : triangle) {
            ModelVertex& vertex = vertices[index];
            vertex.uv = {coordinate(vertex.position, face.u, face.mirrorsU),
                         coordinate(vertex.position, face.v, face.mirrorsV)};
        }
    }
}

void projectSphere(VertexArray& vertices, const TriangleList& triangles) {
    for (const Triangle& triangle : triangles) {
        const Longitude longitude(vertices, triangle, kX, kZ);
        std::array<bool, 3> atPole{};
        float sum = 0;
        float count = 0;
        for (int k = 0; k < 3; ++k) {
            ModelVertex& vertex = vertices[triangle[k]];
            const Float3 direction = Normalized(vertex.position);
            // Rounding can push a unit vector's y just past 1 in size, where asin gives no number.
            // The lower end is clamped here; the upper end is replaced by 1 in the next statement.
            const float latitude = std::asin(std::max(direction.y, -1.0f));
            vertex.uv = {longitude(direction), direction.y >= 1 ? 1 : latitude * kInversePi + 0.5f};

            const float offAxis = std::max(std::abs(direction.x), std::abs(direction.z));
            atPole[k] = offAxis < kPoleTolerance;
            // Only corners clear of the poles enter the mean, with any seam shift already applied,
            // so a pole lands on the same side as its triangle.
            if (offAxis > kPoleTolerance) {
                sum += vertex.uv.x;
                ++count;
            }
        }
        // A pole has no longitude of its own.
        for (int k = 0; k < 3; ++k) {
            // Needs a second pass, as the mean is known only after all three corners: with others
            // at -0.3 and -0.1, the pole gets -0.2. If no corner is clear of the poles, each keeps
            // its own u.
            if (atPole[k] && count > 0) vertices[triangle[k]].uv.x = sum / count;
        }
    }
}

void projectCylinder(VertexArray& vertices, const TriangleList& triangles, Float3 boundsMin,
                     Float3 boundsMax, Axis axis) {
    const Component along = axis == Axis::X ? kX : axis == Axis::Y ? kY : kZ;
    const Component across = axis == Axis::X ? kY : kX;
    const Component front = axis == Axis::Z ? kY : kZ;
    const Float3 extent = boundsMax - boundsMin;
    const Float3 scale(Fraction(1.0f, extent.x), Fraction(1.0f, extent.y),
                       Fraction(1.0f, extent.z));

    for (const Triangle& triangle : triangles) {
        const Longitude longitude(vertices, triangle, across, front);
        for (int32_t index : triangle) {
            ModelVertex& vertex = vertices[index];
            const auto scaled = [&](Component c) { return scale.*c * vertex.position.*c; };
            // Chosen per vertex by its normal, so one triangle may mix wall and cap coordinates.
            if (std::abs(Normalized(vertex.normal).*along) < kCapNormal) {
                const float v = 0.5f - scaled(along);
                // For a centred shape, v falls from 1 to 0 along X and Z, while along Y it rises
                // from -1 to 0.
                vertex.uv = {longitude(vertex.position), axis == Axis::Y ? -v : v};
            } else {
                vertex.uv = {scaled(across) + 0.5f, scaled(front) + 0.5f};
            }
        }
    }
}

// Positions play no part: each triangle gets the same half of the unit square, placed by its
// corner order.
void projectPolygon(VertexArray& vertices, const TriangleList& triangles) {
    for (const auto& [a, b, c] : triangles) {
        vertices[a].uv = {0, 0};
        vertices[b].uv = {1, 0};
        vertices[c].uv = {0, 1};
    }
}

}  // namespace voxtrel::ModelTools
