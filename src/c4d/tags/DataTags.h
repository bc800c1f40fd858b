/*
 * Declares the tags that carry points, polygons, spline data, normals, weights and selections. Six
 * of them derive from DataTag, which holds the entries and handles the chunk and the copying, so
 * each supplies its type and its way of reading entries. SelectionTag derives from BaseTag instead
 * and holds a set.
 */
#pragma once

#include <array>

#include "c4d/sets/BaseSelect.h"
#include "c4d/tags/DataTag.h"

namespace c4d {

class PointTag final : public DataTag<C4DVector> {
public:
    PointTag() : DataTag(kPointTagType) {}

private:
    bool ReadEntries(HyperFile& file, int32_t level) override;
};

class PolygonTag final : public DataTag<C4DPolygon> {
public:
    PolygonTag() : DataTag(kPolygonTagType) {}

private:
    bool ReadEntries(HyperFile& file, int32_t level) override;
};

/// The two handles of a spline point.
struct Tangent {
    C4DVector left;
    C4DVector right;
    bool operator==(const Tangent&) const = default;
};

class TangentTag final : public DataTag<Tangent> {
public:
    TangentTag() : DataTag(kTangentTagType) {}

private:
    bool ReadEntries(HyperFile& file, int32_t level) override;
};

/// A run of a spline's points.
struct SplineSegment {
    int32_t pointCount = 0;
    bool closed = false;
    bool operator==(const SplineSegment&) const = default;
};

class SegmentTag final : public DataTag<SplineSegment> {
public:
    SegmentTag() : DataTag(kSegmentTagType) {}

private:
    bool ReadEntries(HyperFile& file, int32_t level) override;
};

/// The x, y and z of a polygon's four corners, each times 32000.
using PackedNormals = std::array<int16_t, 12>;

// An entry must stay exactly 12 packed numbers, 24 bytes, because the vector is filled as one flat
// run of int16_t.
class NormalTag final : public DataTag<PackedNormals> {
public:
    NormalTag() : DataTag(kNormalTagType) {}
    int32_t Info() const override { return kVisible; }

    /// The polygon must be below Count.
    std::array<C4DVector, 4> GetPolygonNormals(int32_t polygon) const;
    // Components from -1 to 1 become -32000 to 32000, which int16_t can hold.
    void SetPolygonNormals(int32_t polygon, const std::array<C4DVector, 4>& normals);

private:
    bool ReadEntries(HyperFile& file, int32_t level) override;
};

// Newer files are read straight into the vector, which works because an entry is a single float.
class VertexMapTag final : public DataTag<float> {
public:
    VertexMapTag() : DataTag(kVertexMapTagType) {}
    int32_t Info() const override { return kVisible | kMultiple; }

private:
    bool ReadEntries(HyperFile& file, int32_t level) override;
};

/// A named set of polygons, points or edges, as its type says.
class SelectionTag final : public BaseTag {
public:
    // One class serves several kinds of selection, and only the type given here tells them apart.
    explicit SelectionTag(int32_t type) : BaseTag(type) {}
    int32_t Info() const override { return kVisible | kMultiple; }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;

    BaseSelect& Selection() { return selection_; }
    const BaseSelect& Selection() const { return selection_; }

private:
    BaseSelect selection_;
};

}  // namespace c4d
