#pragma once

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

/// Keeps the points that shape the contour: none on a straight run, and few where they crowd. The
/// record has no normals yet.
ContourRecord BuildContourRecord(const OutlineContour& contour);

void ComputeContourNormals(ContourRecord& record);

/// Moves every edge along its normal, and every point to where its two edges then meet, but no
/// farther than ten times the offset. The normals stay those of the unmoved contours.
std::vector<ContourRecord> OffsetContours(std::span<const ContourRecord> records, PerSide distance);

}  // namespace voxtrel
