#pragma once

#include "c4d/math/C4DMatrix.h"

namespace c4d {
class PolygonObject;
}

namespace voxtrel {

class C4DStore;

/// Fills the store's last mesh with the object's polygons, placed by `pointMatrix`, in one group
/// for each of its texture tags. False, with nothing stored, for an object without any geometry or
/// with a polygon that names a missing point.
bool ConvertPolygonMesh(const c4d::PolygonObject& object, const c4d::C4DMatrix& pointMatrix,
                        C4DStore& store);

}  // namespace voxtrel
