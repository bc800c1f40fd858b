#pragma once

#include <span>

#include "c4d/file/C4DPolygon.h"
#include "c4d/objects/BaseObject.h"

// The objects that have geometry of their own. It lives in their tags, so the accessors work on
// any object, and answer with nothing for one without the tag.

namespace c4d {

class PointObject : public BaseObject {
public:
    explicit PointObject(int32_t type = kPointObjectKind) : BaseObject(type) {}

    bool IsInstanceOf(int32_t id) const override;
    int32_t TypeId() const override { return kPointObjectKind; }
    int32_t KindId() const override { return kPointObjectKind; }

    static std::span<const C4DVector> PointArray(const BaseObject& object);
    static int32_t PointCount(const BaseObject& object);
};

class PolygonObject final : public PointObject {
public:
    PolygonObject() : PointObject(kPolygonObjectType) {}

    int32_t TypeId() const override { return kPolygonObjectType; }
    int32_t KindId() const override { return kPolygonObjectKind; }

    /// As stored: ask HasValidPolygons before indexing the points with them.
    static std::span<const C4DPolygon> PolygonArray(const BaseObject& object);
    static int32_t PolygonCount(const BaseObject& object);
    /// Whether every corner of every polygon names a point of the object.
    static bool HasValidPolygons(const BaseObject& object);
};

/// Its tangents and segments are in a TangentTag and a SegmentTag.
class SplineObject final : public PointObject {
public:
    enum Id : int32_t {
        kCurveType = 1000,
        kIntermediatePoints = 1001,
        kClosed = 1002,
        kSubdivisions = 1003,
        kAngle = 1004,
        kMaximumLength = 1005,
    };

    SplineObject();

    int32_t TypeId() const override { return kSplineObjectType; }
    int32_t KindId() const override { return kSplineObjectType; }
    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
};

/// An object whose points and polygons are all zero.
std::unique_ptr<PolygonObject> AllocPolygonObject(int32_t pointCount, int32_t polygonCount);

}  // namespace c4d
