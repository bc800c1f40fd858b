#include "geometry/extrusion/Bevel.h"

#include <algorithm>
#include <array>
#include <span>

namespace voxtrel {
namespace {

using Profile = std::vector<SurfacePoint>;

constexpr float kMinWidth = 0.001f;
/// At a full 1 the last normal would be parallel to its tangent, and their cross product vanish.
constexpr float kMaxCurve = 0.9999f;
constexpr float kRoundCurve = 0.75f;
constexpr Float3 kUp{0.0f, 0.0f, 1.0f};

/// A well rounded bevel shades into its cap without a crease.
void BlendIntoCap(Profile& profile, float curve) {
    if (profile.size() > 2 && curve > kRoundCurve) profile.back().normal = kUp;
}

/// The point at `t` along a 45 degree chamfer, pulled toward the convex or concave quarter circle.
SurfacePoint SampleUnitSlope(Float3 outward, float width, float curve, float t) {
    Float3 position = outward * (1.0f - t) * width + kUp * (t * width);
    Float3 normal = Normalized(outward + kUp);
    if (curve > 0.0f) {
        const Float3 radial = Normalized(position);
        position = position - (position - radial * width) * curve;
        normal = normal - (normal - radial) * curve;
    } else if (curve < 0.0f) {
        const Float3 centre = (outward + kUp) * width;
        const Float3 radial = Normalized(position - centre);
        position = position * (1.0f + curve) - (centre + radial * width) * curve;
        normal = normal * (1.0f + curve) + radial * curve;
    }
    return {position, Normalized(normal)};
}

/// Scales the heights from `width` to `depth`, and turns the normals with them in the profile's
/// own plane.
void StretchToDepth(Profile& profile, float width, float depth) {
    const size_t last = profile.size() - 1;
    const auto tangent = [&](size_t i) {
        return Normalized(profile[i + 1].position - profile[i].position);
    };
    std::vector<Float3> sides(profile.size());
    for (size_t i = 0; i <= last; ++i) {
        sides[i] = Normalized(Cross(profile[i].normal, i < last ? tangent(i) : kUp));
    }
    for (SurfacePoint& sample : profile) sample.position.z = depth * (sample.position.z / width);
    for (size_t i = 0; i <= last; ++i) {
        profile[i].normal = Normalized(Cross(tangent(std::min(i, last - 1)), sides[i]));
    }
}

/// The profile in place at one point of a contour. Its positions follow the mitre, and its normals
/// the smooth vertex normal.
Profile BuildRib(Float3 basePoint, Float3 mitre, Float3 vertexNormal, float depth,
                 const BevelShape& shape) {
    const float width = Length(mitre);
    Profile rib = BuildBevelProfile(vertexNormal, width, depth, shape.curve, shape.segments);
    const Profile along = BuildBevelProfile(mitre, width, depth, shape.curve, shape.segments);
    for (size_t j = 0; j < rib.size(); ++j) rib[j].position = basePoint + along[j].position;
    return rib;
}

void CopyNormals(const Profile& from, Profile& to) {
    for (size_t j = 0; j < from.size(); ++j) to[j].normal = from[j].normal;
}

/// Gives every row the normal of the face that starts at it, and the last row that of the last
/// face.
void SetFaceNormals(Profile& start, Profile& end, float curve) {
    for (size_t j = 0; j + 1 < start.size(); ++j) {
        const Float3 across = start[j + 1].position - start[j].position;
        const Float3 along = end[j].position - start[j].position;
        start[j].normal = start[j + 1].normal = Normalized(Cross(along, across));
    }
    BlendIntoCap(start, curve);
    CopyNormals(start, end);
}

/// Whether a triangle has two corners in one place, as where the two profiles of a cut corner
/// meet at its base point.
bool IsFolded(std::span<const SurfacePoint, 3> triangle) {
    return triangle[0].position == triangle[1].position ||
           triangle[1].position == triangle[2].position ||
           triangle[2].position == triangle[0].position;
}

void AppendStrip(PartMesh& out, const Profile& start, const Profile& end, bool mirrored) {
    constexpr size_t kCorners = 3;
    for (size_t j = 0; j + 1 < start.size(); ++j) {
        std::array quad = {start[j], start[j + 1], end[j + 1], end[j + 1], end[j], start[j]};
        if (mirrored) {
            std::swap(quad[0], quad[2]);
            std::swap(quad[3], quad[5]);
            for (SurfacePoint& corner : quad) corner.normal = -corner.normal;
        }
        for (size_t first = 0; first < quad.size(); first += kCorners) {
            const std::span<const SurfacePoint, kCorners> triangle(quad.data() + first, kCorners);
            if (!IsFolded(triangle)) out.insert(out.end(), triangle.begin(), triangle.end());
        }
    }
}

/// A profile in place, and whether shading breaks across it.
struct Station {
    Profile rib;
    bool sharp = false;
};

/// The profiles along a contour, one at each point, or two at a corner that the outer outline
/// cuts: both rise from the corner, one to each end of the cut, and the strip between them fills
/// it. A cut corner is always sharp.
std::vector<Station> BuildStations(const BevelPlacement& placement, const BevelShape& shape,
                                   const ContourRecord& base) {
    const Float3 lift = kUp * placement.zStart.For(base);
    const float width = shape.width.For(base), depth = placement.depth.For(base);
    std::vector<Station> stations;
    for (size_t i = 0; i < base.points.size(); ++i) {
        const Float3 point = base.points[i];
        const OffsetCorner corner = OffsetPoint(base, i, width);
        if (!corner.cutTo) {
            stations.push_back(
                {BuildRib(point + lift, corner.point - point, base.vertexNormals[i], depth, shape),
                 base.IsSharpCorner(i)});
            continue;
        }
        for (const Float3 end : {corner.point, *corner.cutTo}) {
            stations.push_back(
                {BuildRib(point + lift, end - point, end - point, depth, shape), true});
        }
    }
    return stations;
}

void SweepContour(PartMesh& out, const BevelPlacement& placement, const BevelShape& shape,
                  const ContourRecord& base) {
    const std::vector<Station> stations = BuildStations(placement, shape, base);
    Profile start, end;
    for (size_t i = 0; i < stations.size(); ++i) {
        const Station& from = stations[i];
        const Station& to = stations[i + 1 == stations.size() ? 0 : i + 1];
        start = from.rib;
        end = to.rib;
        if (from.sharp && to.sharp) {
            SetFaceNormals(start, end, shape.curve);
        } else if (from.sharp) {
            CopyNormals(end, start);
        } else if (to.sharp) {
            CopyNormals(start, end);
        }
        AppendStrip(out, start, end, placement.mirrored);
    }
}

}  // namespace

std::vector<SurfacePoint> BuildBevelProfile(Float3 direction, float width, float depth, float curve,
                                            int segments) {
    const Float3 outward = Normalized(Float3{direction.x, direction.y, 0.0f});
    if (!(width > 0.0f)) width = kMinWidth;
    const int steps = segments + 1;
    Profile profile(steps + 1);
    for (int k = 0; k <= steps; ++k) {
        profile[k] = SampleUnitSlope(outward, width, std::clamp(curve, -kMaxCurve, kMaxCurve),
                                     static_cast<float>(k) / steps);
    }
    StretchToDepth(profile, width, depth);
    BlendIntoCap(profile, curve);
    return profile;
}

void BuildBevel(PartMesh& out, const BevelPlacement& placement, const BevelShape& shape,
                std::span<const ContourRecord> base) {
    for (const ContourRecord& record : base) SweepContour(out, placement, shape, record);
}

}  // namespace voxtrel
