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
/// How far a corner may move, in offsets. The mitre of a corner sharper than about 11.5 degrees is
/// cut there, as a stroke's is by default in PostScript: the sharper the corner, the farther its
/// mitre reaches, and where the contour nearly doubles back on itself that is without bound.
constexpr float kMitreLimit = 10.0f;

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

/// Brings a corner that moved farther than the mitre limit back to it, along the way it moved. The
/// shift is measured in units of the limit, so that its length overflows only with the offset,
/// and an offset that is no number stays one.
Float3 LimitMitre(Float3 point, Float3 moved, float offset) {
    const Float3 shift = (moved - point) / (kMitreLimit * std::abs(offset));
    const float reaches = Length(shift);
    return reaches > 1.0f ? point + (moved - point) / reaches : moved;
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

ContourRecord BuildContourRecord(const OutlineContour& contour) {
    const std::vector<Float2>& source = contour.points;
    ContourRecord record{.reversed = contour.reversed};
    const auto isNeeded = [&](size_t i) {
        const float turn =
            DegreesBetween(WorkingDirection(source[i - 1], source[i]),
                           WorkingDirection(source[i], source[(i + 1) % source.size()]));
        if (turn > kCornerDegrees) return true;
        return turn > kStraightDegrees &&
               Length(ToWorkingFrame(source[i]) - record.points.back()) > kMinPointSpacing;
    };
    for (size_t i = 0; i < source.size(); ++i) {
        if (i == 0 || isNeeded(i)) record.points.push_back(ToWorkingFrame(source[i]));
    }
    return record;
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

std::vector<ContourRecord> OffsetContours(std::span<const ContourRecord> records,
                                          PerSide distance) {
    std::vector<ContourRecord> moved(records.begin(), records.end());
    for (size_t i = 0; i < records.size(); ++i) {
        const ContourRecord& record = records[i];
        const float offset = distance.For(record);
        if (offset == 0.0f) continue;
        for (size_t j = 0; j < record.points.size(); ++j) {
            const Float3 joined = Intersect(OffsetEdge(record, record.Previous(j), offset),
                                            OffsetEdge(record, j, offset));
            moved[i].points[j] = LimitMitre(record.points[j], joined, offset);
        }
    }
    return moved;
}

}  // namespace voxtrel
