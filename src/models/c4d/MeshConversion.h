#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "c4d/math/C4DMatrix.h"

namespace c4d {
class BaseMaterial;
class BaseObject;
class PolygonObject;
}  // namespace c4d

namespace voxtrel {

class C4DStoreInterface;
struct C4DNodeRecord;

/// The store's index of each material of the document that has been converted: a texture tag's
/// link finds its own material there, whatever the others are called.
using MaterialIndices = std::unordered_map<const c4d::BaseMaterial*, uint32_t>;

/// Fills the record's mesh with the object's polygons, placed by its point matrix, in one group for
/// each texture tag that paints some of them and one for the default material if they leave any
/// bare, and turns that matrix half a turn about y. The polygons are copied once for each of
/// `images`, transforms of the world (the identity stands for the object itself). The object
/// inherits texture tags as `ClimbLineage` with `via` finds them. False, with nothing stored, for
/// an object without any geometry or with a polygon that names a missing point.
bool ConvertPolygonMesh(C4DNodeRecord& record, const c4d::PolygonObject& object,
                        std::span<const c4d::C4DMatrix> images, const MaterialIndices& materials,
                        C4DStoreInterface& store, std::span<const c4d::BaseObject* const> via = {});

}  // namespace voxtrel
