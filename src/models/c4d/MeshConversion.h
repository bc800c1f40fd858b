#pragma once

namespace c4d {
class PolygonObject;
}

namespace voxtrel {

class C4DStoreInterface;
struct C4DNodeRecord;

/// Fills the record's mesh with the object's polygons, placed by its point matrix, in one group for
/// each of its texture tags, and turns that matrix half a turn about y. False, with nothing stored,
/// for an object without any geometry or with a polygon that names a missing point.
bool ConvertPolygonMesh(C4DNodeRecord& record, const c4d::PolygonObject& object,
                        C4DStoreInterface& store);

}  // namespace voxtrel
