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

/// Where the lines through two consecutive edges meet.
Float3 Intersect(const Edge& arriving, const Edge& leaving) {
    const Float3 along = arriving.end - arriving.start;
    const Float3 onward = leaving.end - leaving.start;
    const float cross = Cross(along, onward).z;
    if (std::abs(cross) <= kParallelTolerance) return leaving.start;
    return arriving.start + along * (Cross(onward, arriving.start - leaving.start).z / cross);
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
            moved[i].points[j] = Intersect(OffsetEdge(record, record.Previous(j), offset),
                                           OffsetEdge(record, j, offset));
        }
    }
    return moved;
}

}  // namespace voxtrel
