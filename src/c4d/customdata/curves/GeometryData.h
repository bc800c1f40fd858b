#pragma once

#include "c4d/tags/DataTags.h"

// Curves that a parameter holds in the same tags as a spline object does.

namespace c4d {

struct PointTangentData {
    static constexpr int32_t kTypeId = 100004811;

    PointTag points;
    TangentTag tangents;

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(PointTangentData& destination, TransArray* links) const;
    /// -1, 0 or 1: tag by tag, by count and then by bytes, so that 0.0 and -0.0 differ.
    int32_t Compare(const PointTangentData& other) const;
    bool operator==(const PointTangentData& other) const { return Compare(other) == 0; }
};

struct SplineGeometryData {
    static constexpr int32_t kTypeId = 1029123;

    PointTangentData curve;
    SegmentTag segments;

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(SplineGeometryData& destination, TransArray* links) const;
    int32_t Compare(const SplineGeometryData& other) const;
    bool operator==(const SplineGeometryData& other) const { return Compare(other) == 0; }
};

}  // namespace c4d
