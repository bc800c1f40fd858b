#pragma once

#include <unordered_map>

#include "models/c4d/C4DStore.h"

namespace c4d {
class BaseDocument;
class Material;
}  // namespace c4d

namespace voxtrel {

/// Whether objects of a type are parametric shapes: cubes, spheres and the like.
constexpr bool IsPrimitiveType(int32_t type) {
    return type >= 5159 && type <= 5174;
}

/// Converts the nodes of one document in the order of its scene walk: the time range, the
/// materials, then the objects, parents first. For an object, false sends the walk into its cache.
class SceneConverter {
public:
    SceneConverter(C4DStore& store, bool importMaterials, bool importAnimation)
        : store_(store), importMaterials_(importMaterials), importAnimation_(importAnimation) {}

    void ConvertTimeRange(const c4d::BaseDocument& document);
    bool ConvertMaterial(const c4d::Material& material);
    bool ConvertNull(const c4d::BaseObject& object);
    bool ConvertPrimitive(const c4d::BaseObject& object);
    bool ConvertPolygonObject(const c4d::BaseObject& object);

private:
    C4DNodeRecord BuildNodeRecord(const c4d::BaseObject& object) const;
    c4d::C4DMatrix CollectNodeAnimation(const C4DNodeRecord& record, const c4d::BaseObject& object);
    bool ConvertCaches(const c4d::BaseObject& object);
    void ConvertCacheTree(const c4d::BaseObject& object);

    C4DStore& store_;
    bool importMaterials_;
    bool importAnimation_;
    std::unordered_map<const c4d::BaseObject*, C4DNodeRecord> convertedObjects_;
};

}  // namespace voxtrel
