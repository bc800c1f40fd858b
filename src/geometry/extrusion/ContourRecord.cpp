#include "geometry/extrusion/ContourRecord.h"

#include <cmath>

#include "geometry/MeshMath.h"

namespace voxtrel {
namespace {

constexpr float kCornerDegrees = 35.0f;
constexpr float kStraightDegrees = 0.25f;
constexpr float kMinPointSpacing = 0.25f;
constexpr float kSharpRadians = 0.5235988f;  // 30 degrees
constexpr float kParallelTolerance = 0.001f;
/// How far a corner may move, in offsets. The sharper a corner, the farther its moved edges meet,
/// and where the contour nearly doubles back on itself that is without bound. The mitre of a corner
/// sharper than 60 degrees reaches farther and is cut off, so that serifs and the tails of letters
/// do not grow into spikes; a right angle keeps its mitre, of 1.41 offsets. Inside a corner, where
/// the moved edges overlap, they meet at most that far: between two curves, as at the waist of a B,
/// their short edges would meet far beyond the outline that they grow.
constexpr float kMitreLimit = 2.0f;
/// Far wider than the errors of the arc cosine and of the threshold's cosine: a product of unit
/// vectors this far from that cosine lies on the same side of it as their angle does of the
/// threshold.
constexpr float kCosineMargin = 1e-5f;

Float3 ToWorkingFrame(Float2 point) {
    return {point.x, -point.y, 0.0f};
}

struct Edge {
    Float3 start;
    Float3 end;
};

Edge OffsetEdge(const ContourRecord& record, size_t index, float distance) {
    const Float3 shift = record.edgeNormals[index] * distance;
    return {record.points[index] + shift, record.points[record.Next(index)] + shift};
}

/// Where the lines through two consecutive edges meet. An edge without length, between repeated
/// points, has no line: the point goes with the other edge.
Float3 Intersect(const Edge& arriving, const Edge& leaving) {
    const Float3 along = arriving.end - arriving.start;
    const Float3 onward = leaving.end - leaving.start;
    if (onward == Float3{}) return arriving.end;
    const float cross = Cross(along, onward).z;
    if (std::abs(cross) <= kParallelTolerance) return leaving.start;
    return arriving.start + along * (Cross(onward, arriving.start - leaving.start).z / cross);
}

/// How far a corner moved, in units of `limit` offsets: so measured, its length overflows only
/// with the offset, and an offset that is no number gives no number.
float Reach(Float3 point, Float3 moved, float offset, float limit) {
    return Length((moved - point) / (limit * std::abs(offset)));
}

/// Brings a corner that moved farther than the limit back to it, along the way it moved.
Float3 LimitInnerMitre(Float3 point, Float3 moved, float offset) {
    const float reaches = Reach(point, moved, offset, kMitreLimit);
    return reaches > 1.0f ? point + (moved - point) / reaches : moved;
}

/// Whether the edges that meet at `index` open apart as they move, so that their lines meet
/// beyond both of their ends: the outline turns toward the side away from the offset.
bool OpensApart(const ContourRecord& record, size_t index, float offset) {
    const float turn =
        Cross(record.edgeNormals[record.Previous(index)], record.edgeNormals[index]).z;
    return turn * offset > 0.0f;
}

/// The normal of the edge from `from` to `to`, as ComputeContourNormals gives it.
Float3 EdgeNormal(Float3 from, Float3 to) {
    const Float3 direction = Normalized(to - from);
    return {direction.y, -direction.x, 0.0f};
}

/// Appends a point of a moved contour with the normals of its edges.
void AppendPoint(ContourRecord& record, Float3 point, Float3 edgeNormal, Float3 vertexNormal) {
    record.points.push_back(point);
    record.edgeNormals.push_back(edgeNormal);
    record.vertexNormals.push_back(vertexNormal);
}

/// Hands each point that shapes the contour, in the working frame, to `keep`: none on a straight
/// run, and few where they crowd.
template <typename Keep>
void VisitKeptPoints(std::span<const Float2> source, Keep keep) {
    if (source.empty()) return;
    static const AngleThreshold kCorner(kCornerDegrees), kStraight(kStraightDegrees);
    Float3 lastKept = ToWorkingFrame(source[0]);
    keep(lastKept);
    // Each edge leaves one point and arrives at the next.
    Float3 arriving = source.size() > 1 ? WorkingDirection(source[0], source[1]) : Float3{};
    for (size_t i = 1; i < source.size(); ++i) {
        const Float3 leaving = WorkingDirection(source[i], source[(i + 1) % source.size()]);
        const bool isNeeded = kCorner.IsAbove(arriving, leaving) ||
                              (kStraight.IsAbove(arriving, leaving) &&
                               Length(ToWorkingFrame(source[i]) - lastKept) > kMinPointSpacing);
        arriving = leaving;
        if (!isNeeded) continue;
        lastKept = ToWorkingFrame(source[i]);
        keep(lastKept);
    }
}

ContourRecord OffsetContour(const ContourRecord& record, float offset) {
    ContourRecord moved{.reversed = record.reversed};
    for (size_t j = 0; j < record.points.size(); ++j) {
        const OffsetCorner corner = OffsetPoint(record, j, offset);
        if (!corner.cutTo) {
            AppendPoint(moved, corner.point, record.edgeNormals[j], record.vertexNormals[j]);
            continue;
        }
        const Float3 cut = EdgeNormal(corner.point, *corner.cutTo);
        const Float3 arriving = record.edgeNormals[record.Previous(j)];
        AppendPoint(moved, corner.point, cut, Normalized(arriving + cut));
        AppendPoint(moved, *corner.cutTo, record.edgeNormals[j],
                    Normalized(cut + record.edgeNormals[j]));
    }
    return moved;
}

}  // namespace

bool ContourRecord::IsSharpCorner(size_t index) const {
    return AngleBetween(edgeNormals[Previous(index)], edgeNormals[index]) >= kSharpRadians;
}

Float3 WorkingDirection(Float2 from, Float2 to) {
    return Normalized(ToWorkingFrame(to - from));
}

float DegreesBetween(Float3 a, Float3 b) {
    return AngleBetween(a, b) * kRadiansToDegrees;
}

AngleThreshold::AngleThreshold(float degrees)
    : degrees_(degrees), cosine_(float(std::cos(double(degrees) / double(kRadiansToDegrees)))) {}

bool AngleThreshold::IsBelow(Float3 a, Float3 b) const {
    const float cosine = Dot(a, b);
    if (cosine > cosine_ + kCosineMargin) return true;
    if (cosine < cosine_ - kCosineMargin) return false;
    return DegreesBetween(a, b) < degrees_;
}

bool AngleThreshold::IsAbove(Float3 a, Float3 b) const {
    const float cosine = Dot(a, b);
    if (cosine < cosine_ - kCosineMargin) return true;
    if (cosine > cosine_ + kCosineMargin) return false;
    return DegreesBetween(a, b) > degrees_;
}

ContourRecord BuildContourRecord(const OutlineContour& contour) {
    ContourRecord record{.reversed = contour.reversed};
    VisitKeptPoints(contour.points, [&](Float3 point) { record.points.push_back(point); });
    return record;
}

size_t CountContourRecordPoints(const OutlineContour& contour) {
    size_t count = 0;
    VisitKeptPoints(contour.points, [&](Float3) { ++count; });
    return count;
}

void ComputeContourNormals(ContourRecord& record) {
    const size_t count = record.points.size();
    record.edgeNormals.resize(count);
    record.vertexNormals.resize(count);
    for (size_t j = 0; j < count; ++j) {
        const Float3 direction = Normalized(record.points[record.Next(j)] - record.points[j]);
        record.edgeNormals[j] = {direction.y, -direction.x, 0.0f};
    }
    for (size_t j = 0; j < count; ++j) {
        record.vertexNormals[j] =
            Normalized(record.edgeNormals[record.Previous(j)] + record.edgeNormals[j]);
    }
}

OffsetCorner OffsetPoint(const ContourRecord& record, size_t index, float offset) {
    const Float3 point = record.points[index];
    if (offset == 0.0f) return {point};
    const Edge arriving = OffsetEdge(record, record.Previous(index), offset);
    const Edge leaving = OffsetEdge(record, index, offset);
    const Float3 joined = Intersect(arriving, leaving);
    if (!OpensApart(record, index, offset)) return {LimitInnerMitre(point, joined, offset)};
    if (!(Reach(point, joined, offset, kMitreLimit) > 1.0f)) return {joined};
    return {arriving.end, leaving.start};
}

size_t CountOffsetPoints(const ContourRecord& record, float offset) {
    size_t count = record.points.size();
    if (offset == 0.0f) return count;
    for (size_t j = 0; j < record.points.size(); ++j) {
        if (OffsetPoint(record, j, offset).cutTo) ++count;
    }
    return count;
}

std::vector<ContourRecord> OffsetContours(std::span<const ContourRecord> records,
                                          PerSide distance) {
    std::vector<ContourRecord> moved;
    moved.reserve(records.size());
    for (const ContourRecord& record : records) {
        const float offset = distance.For(record);
        moved.push_back(offset == 0.0f ? record : OffsetContour(record, offset));
    }
    return moved;
}

}  // namespace voxtrel
