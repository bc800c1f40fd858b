#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geometry/extrusion/OutlineContour.h"

namespace voxtrel {

/// A closed polygon in the extrusion's working frame: y upward and z = 0. Its normals point outward
/// when it runs counter-clockwise.
struct ContourRecord {
    std::vector<Float3> points;
    std::vector<Float3> edgeNormals;    ///< Entry j belongs to the edge from point j to the next.
    std::vector<Float3> vertexNormals;  ///< The mean of the two edge normals that meet at a point.
    bool reversed = false;              ///< See OutlineContour.

    size_t Next(size_t index) const { return index + 1 == points.size() ? 0 : index + 1; }
    size_t Previous(size_t index) const { return (index == 0 ? points.size() : index) - 1; }

    /// Whether the outline turns so much at this point that shading must not be smoothed across it.
    bool IsSharpCorner(size_t index) const;
};

/// A value that differs between ordinary contours and their reversed twins.
struct PerSide {
    float forward = 0.0f;
    float reversed = 0.0f;

    float For(const ContourRecord& record) const { return record.reversed ? reversed : forward; }
};

/// The unit vector between two points of the source, in the working frame.
Float3 WorkingDirection(Float2 from, Float2 to);

/// The angle between two unit vectors.
float DegreesBetween(Float3 a, Float3 b);

/// Compares the angle between two unit vectors, as DegreesBetween gives it, with a threshold, and
/// takes no arc cosine where their cosine alone decides: outlines ask it at every point.
class AngleThreshold {
public:
    explicit AngleThreshold(float degrees);

    bool IsBelow(Float3 a, Float3 b) const;
    bool IsAbove(Float3 a, Float3 b) const;

private:
    float degrees_;
    float cosine_;
};

/// Keeps the points that shape the contour: none on a straight run, and few where they crowd. The
/// record has no normals yet.
ContourRecord BuildContourRecord(const OutlineContour& contour);

/// The number of points that BuildContourRecord keeps, counted without a record.
size_t CountContourRecordPoints(const OutlineContour& contour);

void ComputeContourNormals(ContourRecord& record);

/// Where a point of a contour goes when its edges move `offset` along their normals.
struct OffsetCorner {
    /// Where the moved edges meet. At a corner so sharp that they would meet more than twice the
    /// offset out, the end of the moved edge that arrives there: the corner is cut, as strokers
    /// join such corners with a bevel.
    Float3 point;
    /// For a cut corner, the start of the moved edge that leaves it.
    std::optional<Float3> cutTo;
};

/// Inside a corner, where the moved edges overlap, their meeting point is taken, or the point
/// twice the offset out on the way there.
OffsetCorner OffsetPoint(const ContourRecord& record, size_t index, float offset);

/// Moves every edge along its normal, and every point as OffsetPoint says: a cut corner becomes
/// two points, joined by an edge whose normals are its own. The other normals stay those of the
/// unmoved contours.
std::vector<ContourRecord> OffsetContours(std::span<const ContourRecord> records, PerSide distance);

/// The number of points that the record has once OffsetContours moves it by `offset`: two at each
/// cut corner. Counted without moving it.
size_t CountOffsetPoints(const ContourRecord& record, float offset);

}  // namespace voxtrel
