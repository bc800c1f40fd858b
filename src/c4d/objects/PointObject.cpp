/*
 * Gives access to points and polygons by looking up the tags that hold them, and sets up the
 * objects that own such geometry. The counts and the validity check are built on the same array
 * accessors, so an object without the tag counts as empty throughout.
 */
#include "c4d/objects/PointObject.h"

#include <algorithm>
#include <numbers>

#include "c4d/objects/PointObjectData.h"
#include "c4d/tags/DataTags.h"

namespace c4d {

namespace {

template <class Tag>
auto EntriesOf(const BaseObject& object) {
    const Tag* tag = object.FindTag<Tag>();
    // The tag inside decltype is not evaluated, so a null tag is not followed; it yields an empty
    // view.
    return tag ? tag->Entries() : decltype(tag->Entries())();
}

}  // namespace

bool PointObject::IsInstanceOf(int32_t id) const {
    // Polygon and spline objects inherit this answer, so they count as point objects too.
    return id == kPointObjectKind || BaseObject::IsInstanceOf(id);
}

std::span<const C4DVector> PointObject::PointArray(const BaseObject& object) {
    return EntriesOf<PointTag>(object);
}

int32_t PointObject::PointCount(const BaseObject& object) {
    return static_cast<int32_t>(PointArray(object).size());
}

std::span<const C4DPolygon> PolygonObject::PolygonArray(const BaseObject& object) {
    return EntriesOf<PolygonTag>(object);
}

int32_t PolygonObject::PolygonCount(const BaseObject& object) {
    return static_cast<int32_t>(PolygonArray(object).size());
}

bool PolygonObject::HasValidPolygons(const BaseObject& object) {
    const int32_t pointCount = PointCount(object);
    return std::ranges::all_of(PolygonArray(object), [pointCount](const C4DPolygon& polygon) {
        // Checking the smallest and the largest index covers the whole polygon. With 4 points,
        // indices 0 to 3 pass and 4 fails. An object without polygons passes.
        const auto [low, high] = std::minmax({polygon.a, polygon.b, polygon.c, polygon.d});
        return low >= 0 && high < pointCount;
    });
}

SplineObject::SplineObject() : PointObject(kSplineObjectType) {
    GetDataContainer().SetAll({{kCurveType, 0},
                               {kIntermediatePoints, 3},
                               {kMaximumLength, 5.0},
                               {kClosed, false},
                               {kSubdivisions, 8},
                               {kAngle, 5 * std::numbers::pi / 180}});
}

bool SplineObject::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (!BaseObject::ReadChunk(file, id, level)) return false;
    if (id == kNodeHeaderChunk) SetNameIfEmpty(u"Spline");
    return true;
}

std::unique_ptr<PolygonObject> AllocPolygonObject(int32_t pointCount, int32_t polygonCount) {
    auto object = std::make_unique<PolygonObject>();
    auto data = std::make_unique<PolygonObjectData>();
    PolygonObjectData& sizes = *data;
    object->SetNodeData(std::move(data));
    // The sizes are set after the data has been handed over, because resizing works on the owner's
    // tags. The -1 asks for no n-gon table.
    sizes.ResizeObject(pointCount, polygonCount, -1);
    return object;
}

}  // namespace c4d
