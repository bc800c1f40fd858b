/*
 * Computes texture coordinates for the corners of a polygon from a texture tag's projection. OfTag
 * turns the tag's settings into an inverse matrix and a tiling; ProjectPolygonUVs moves each
 * corner into the projection's axes with that matrix and projects it by itself. Only then does it
 * look at the polygon as a whole, because seams and poles cannot be judged from one corner. The
 * repairs work in place on the projected corners, the seam before the poles.
 */
#include "models/c4d/TextureProjection.h"

#include <cmath>
#include <numbers>

#include "c4d/math/Rotation.h"
#include "c4d/tags/TextureTag.h"

namespace voxtrel {
namespace {

using c4d::C4DVector;
using std::numbers::pi;

/// The part of its distance from the rim by which the pole of a polar wrap is moved away.
constexpr double kPolarPoleShift = 0.1;

// The comparison is exact: a point even slightly off the axis still has a longitude of its own.
bool IsOnAxis(const C4DVector& point) {
    return point.x == 0 && point.z == 0;
}

/// In turns from the texture's seam.
double Longitude(const C4DVector& point, const TextureTiling& tiling) {
    return std::atan2(point.z, point.x) / (2 * pi) - tiling.offset.u;
}

/// The u of the spherical and the cylindrical projection.
double AroundAxis(const C4DVector& point, const TextureTiling& tiling) {
    if (IsOnAxis(point)) return 0;
    const double turns = Longitude(point, tiling);
    const double perTurn = tiling.inverseLength.u;
    // Adds one turn where needed to give turns the sign of perTurn, so that u does not start out
    // negative. With no offset and one repeat per turn, a point at -0.25 turns gets u 0.75; with
    // perTurn -1, a point at 0.25 becomes -0.75 turns and also gets 0.75.
    const double wrap = perTurn > 0 && turns < 0 ? 1 : perTurn < 0 && turns > 0 ? -1 : 0;
    return (turns + wrap) * perTurn;
}

/// The v of a height between -0.5 and 0.5.
double AlongAxis(double height, const TextureTiling& tiling) {
    // With no offset and one repeat, v runs from 0 at height -0.5 to -1 at height 0.5.
    return -(height + tiling.offset.v + 0.5) * tiling.inverseLength.v;
}

/// Of a point in the square from -1 to 1.
TextureUV OnSquare(double x, double y, const TextureTiling& tiling) {
    return tiling.Apply({x * 0.5 + 0.5, y * 0.5 + 0.5});
}

// Takes only u from the square. The height is halved because AlongAxis expects -0.5 to 0.5, not -1
// to 1.
TextureUV OnUprightFace(double across, double y, const TextureTiling& tiling) {
    return {OnSquare(across, 0, tiling).u, AlongAxis(y * 0.5, tiling)};
}

TextureUV OnSphere(const C4DVector& p, const TextureTiling& tiling) {
    // The arcsine divided by pi gives -0.5 to 0.5, the range AlongAxis expects. On the axis the
    // sign of y alone picks the pole, whatever the distance from the centre; the centre itself
    // counts as the lower pole.
    const double latitude = !IsOnAxis(p) ? c4d::SafeAsin(p.y) / pi : p.y > 0 ? 0.5 : -0.5;
    return {AroundAxis(p, tiling), AlongAxis(latitude, tiling)};
}

// The largest component of the normal picks the face. On a tie x gives way to y and z, and y gives
// way to z, so a zero normal lands on the z face. Opposite side faces run across in opposite
// directions, so the picture is not mirrored on one of them.
TextureUV OnCube(const C4DVector& p, const C4DVector& n, const TextureTiling& tiling) {
    const C4DVector size{std::abs(n.x), std::abs(n.y), std::abs(n.z)};
    if (size.x > size.y && size.x > size.z)
        return OnUprightFace(n.x >= 0 ? p.z : -p.z, p.y, tiling);
    if (size.y > size.z) return OnSquare(p.x, n.y >= 0 ? -p.z : p.z, tiling);
    return OnUprightFace(n.z >= 0 ? -p.x : p.x, p.y, tiling);
}

TextureUV OnPolarWrap(const C4DVector& p, const TextureTiling& tiling) {
    const double radius = std::sqrt(p.x * p.x + p.z * p.z);
    if (radius == 0) return tiling.Apply({1, 1});
    const double angle = 2 * pi * Longitude(p, tiling);
    // The distance from the picture's centre grows from 0 near the upper pole through 0.25 at the
    // equator towards 0.5 near the lower pole.
    const double reach = 0.5 * (0.5 - std::atan(p.y / radius) / pi);
    return tiling.Apply({std::cos(angle) * reach + 1, std::sin(angle) * reach + 1});
}

/// A polygon across the seam is turned over in the texture. Its low corners go to the next repeat.
void RepairSeam(CornerUVs& uv, int count, double repeat) {
    // The cross product of the diagonals is twice the signed area. It also holds for a triangle,
    // whose fourth corner repeats the third.
    const double area =
        (uv[2].u - uv[0].u) * (uv[3].v - uv[1].v) - (uv[2].v - uv[0].v) * (uv[3].u - uv[1].u);
    if (!(area < 0)) return;
    for (int k = 0; k < count; ++k) {
        const double previous = uv[(k + count - 1) % count].u, next = uv[(k + 1) % count].u;
        if ((previous - uv[k].u) + (next - uv[k].u) > 0) uv[k].u += repeat;
    }
    if (count == 3) uv[3].u = uv[2].u;
}

/// A corner on the axis has no longitude of its own, so it takes that of the other corners.
void RepairPoles(CornerUVs& uv, const Corners& points, int count, const C4DProjection& projection) {
    // Sums over count corners, not four, so that a triangle's repeated corner does not weigh twice
    // in the mean.
    TextureUV sum;
    int offAxis = 0;
    for (int k = 0; k < count; ++k) {
        if (IsOnAxis(points[k])) continue;
        sum = {sum.u + uv[k].u, sum.v + uv[k].v};
        ++offAxis;
    }
    // With all corners on the axis there is no longitude to borrow, and the division below would
    // be by zero.
    if (offAxis == 0) return;

    const TextureUV mean{sum.u / offAxis, sum.v / offAxis};
    const TextureUV& centre = projection.tiling.inverseLength;
    for (int k = 0; k < 4; ++k) {
        if (!IsOnAxis(points[k])) continue;
        // A spherical pole keeps its v, since its latitude is well defined. In a polar wrap both
        // coordinates move from the mean away from the centre: a mean u of 0.8 with a centre of 1
        // gives 0.78.
        uv[k] = projection.type == ProjectionType::Spherical
                    ? TextureUV{mean.u, uv[k].v}
                    : TextureUV{mean.u - (centre.u - mean.u) * kPolarPoleShift,
                                mean.v - (centre.v - mean.v) * kPolarPoleShift};
    }
}

}  // namespace

C4DProjection C4DProjection::OfTag(const c4d::TextureTag& tag) {
    using Tag = c4d::TextureTag;
    const c4d::IdValueContainer& settings = tag.GetDataContainer();
    const auto inverse = [&](int32_t id) {
        const double length = settings.GetFloat(id, 1);
        // A length of zero gives an inverse of zero instead of infinity; a missing length counts
        // as 1.
        return length != 0 ? 1 / length : 0;
    };
    return {ProjectionType{settings.GetInt32(Tag::kProjection)},
            c4d::InvertC4DMatrix(tag.ProjectionMatrix()),
            {{settings.GetFloat(Tag::kOffsetU), settings.GetFloat(Tag::kOffsetV)},
             {inverse(Tag::kLengthU), inverse(Tag::kLengthV)}}};
}

// Expects the point and normal in the projection's own axes. Only the cubic projection reads the
// normal; a type without a case gets default coordinates.
TextureUV ProjectPointUV(const C4DProjection& projection, const C4DVector& point,
                         const C4DVector& normal) {
    const TextureTiling& tiling = projection.tiling;
    switch (projection.type) {
        case ProjectionType::Spherical: return OnSphere(point, tiling);
        case ProjectionType::Cylindrical:
            return {AroundAxis(point, tiling), AlongAxis(point.y * 0.5, tiling)};
        case ProjectionType::Flat:
        case ProjectionType::Spatial: return OnUprightFace(point.x, point.y, tiling);
        case ProjectionType::Cubic: return OnCube(point, normal, tiling);
        case ProjectionType::PolarWrap: return OnPolarWrap(point, tiling);
        default: return {};
    }
}

CornerUVs ProjectPolygonUVs(const Corners& points, const Corners& normals,
                            const C4DProjection& projection) {
    Corners local;
    CornerUVs uvs;
    for (int k = 0; k < 4; ++k) {
        local[k] = projection.inverseMatrix.TransformPoint(points[k]);
        uvs[k] = ProjectPointUV(projection, local[k],
                                projection.inverseMatrix.TransformDirection(normals[k]));
    }

    // A triangle comes as four corners with the last two equal. Equal points stay equal through
    // the matrix, so they can be compared exactly here.
    const int count = local[3] == local[2] ? 3 : 4;
    const bool isSpherical = projection.type == ProjectionType::Spherical;
    if (isSpherical || projection.type == ProjectionType::Cylindrical) {
        RepairSeam(uvs, count, projection.tiling.inverseLength.u);
    }
    // Runs after the seam repair, so the mean is taken from the u values which that leaves.
    // Cylindrical corners on the axis are not given a mean.
    if (isSpherical || projection.type == ProjectionType::PolarWrap) {
        RepairPoles(uvs, local, count, projection);
    }
    return uvs;
}

}  // namespace voxtrel
