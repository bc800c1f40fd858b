/*
 * Reads, copies and orders curves held in tags. SplineGeometryData hands its points and tangents
 * to PointTangentData and then deals with its segments in the same way, so the order of the parts
 * is the same in all three operations.
 */
#include "c4d/customdata/curves/GeometryData.h"

#include "c4d/base/CompareBlocks.h"

namespace c4d {

namespace {

template <class Entry>
int32_t CompareTags(const DataTag<Entry>& a, const DataTag<Entry>& b) {
    return CompareBlocks(std::as_bytes(a.Entries()), std::as_bytes(b.Entries()));
}

/// The bytes of a segment include padding, which must not count.
int32_t CompareTags(const SegmentTag& a, const SegmentTag& b) {
    const auto wordsOf = [](const SegmentTag& tag) {
        std::vector<std::array<int32_t, 2>> words;
        for (const SplineSegment& segment : tag.Entries()) {
            // A closed segment of 4 points becomes {4, 1}, two whole integers with no gap between
            // them.
            words.push_back({segment.pointCount, segment.closed});
        }
        return words;
    };
    const auto wordsA = wordsOf(a), wordsB = wordsOf(b);
    return CompareBlocks(std::as_bytes(std::span(wordsA)), std::as_bytes(std::span(wordsB)));
}

}  // namespace

bool PointTangentData::Read(HyperFile& file, int32_t level) {
    if (level >= 0) {
        points.ReadObject(file, /*readHeader=*/true);
        tangents.ReadObject(file, /*readHeader=*/true);
    }
    return true;
}

// Stops at the first tag that fails, so after false the destination may hold new points beside its
// old tangents.
bool PointTangentData::CopyTo(PointTangentData& destination, TransArray* links) const {
    return points.CopyAndRelink(destination.points, 0, links) &&
           tangents.CopyAndRelink(destination.tangents, 0, links);
}

// Tangents count only when the points are equal.
int32_t PointTangentData::Compare(const PointTangentData& other) const {
    const int32_t order = CompareTags(points, other.points);
    return order != 0 ? order : CompareTags(tangents, other.tangents);
}

// The curve comes first in the file and is read at the same level as the whole.
bool SplineGeometryData::Read(HyperFile& file, int32_t level) {
    curve.Read(file, level);
    if (level >= 0) segments.ReadObject(file, /*readHeader=*/true);
    return true;
}

bool SplineGeometryData::CopyTo(SplineGeometryData& destination, TransArray* links) const {
    return curve.CopyTo(destination.curve, links) &&
           segments.CopyAndRelink(destination.segments, 0, links);
}

int32_t SplineGeometryData::Compare(const SplineGeometryData& other) const {
    const int32_t order = curve.Compare(other.curve);
    return order != 0 ? order : CompareTags(segments, other.segments);
}

}  // namespace c4d
