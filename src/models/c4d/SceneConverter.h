#pragma once

#include <unordered_map>

#include "models/c4d/C4DNodeRecord.h"
#include "models/c4d/C4DStoreInterface.h"
#include "models/c4d/MeshConversion.h"

namespace c4d {
class BaseDocument;
class Material;
}  // namespace c4d

namespace voxtrel {

/// The object types of the parametric shapes (cubes, spheres and the like) are one run.
inline constexpr int32_t kFirstPrimitiveType = 5159, kLastPrimitiveType = 5174;

/// Whether objects of a type are parametric shapes.
constexpr bool IsPrimitiveObject(int32_t type) {
    return type >= kFirstPrimitiveType && type <= kLastPrimitiveType;
}

/// The record of every object that has been converted, by which its descendants find the nearest
/// converted ancestor.
using ConvertedObjectMap = std::unordered_map<const c4d::BaseObject*, C4DNodeRecord>;

/// Converts the nodes of one document in the order of its scene walk: the time range, the
/// materials, then the objects, parents first. For an object, false sends the walk into its cache.
///
/// It belongs to one load, whose store it fills; so loads on several threads share nothing.
class SceneConverter {
public:
    explicit SceneConverter(C4DStoreInterface& store) : store_(store) {}

    /// The store of the model being loaded: the conversion reaches the model only through it.
    C4DStoreInterface& CurrentC4DStore() const { return store_; }

    /// The document's hook: its frame rate and time range.
    void ConvertTimeRange(const c4d::BaseDocument& document);
    bool ConvertMaterial(const c4d::Material& material);
    bool ConvertNull(const c4d::BaseObject& object);
    bool ConvertPrimitive(const c4d::BaseObject& object);
    bool ConvertPolygonObject(const c4d::BaseObject& object);

private:
    C4DNodeRecord BuildNodeRecord(const c4d::BaseObject& object, bool isPolygonObject);
    void CollectNodeAnimation(C4DNodeRecord& record, const c4d::BaseObject& object);
    bool ConvertCaches(const c4d::BaseObject& object);
    void ConvertCacheTree(const c4d::BaseObject& object);

    C4DStoreInterface& store_;
    ConvertedObjectMap convertedObjects_;
    MaterialIndices materials_;
};

}  // namespace voxtrel
