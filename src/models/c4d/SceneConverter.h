#pragma once

#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "models/c4d/C4DNodeRecord.h"
#include "models/c4d/C4DStoreInterface.h"
#include "models/c4d/MeshConversion.h"

namespace c4d {
class BaseDocument;
class Material;
class PolygonObject;
}  // namespace c4d

namespace voxtrel {

/// The object types of the parametric shapes (cubes, spheres and the like) are one run.
inline constexpr int32_t kFirstPrimitiveType = 5159, kLastPrimitiveType = 5174;

/// Whether objects of a type are parametric shapes.
constexpr bool IsPrimitiveObject(int32_t type) {
    return type >= kFirstPrimitiveType && type <= kLastPrimitiveType;
}

/// The object's name, or for one without, a name of its own: "__unknown__0__", "__unknown__1__" and
/// so on through the process.
std::string GetNodeName(const c4d::BaseObject& object);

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
    /// Draws what the instance shows, in its place: its reference, that reference's children and
    /// materials, and through an instance of an instance what that one shows.
    bool ConvertInstance(const c4d::BaseObject& instance);

private:
    /// The objects on the way from an instance down to what it shows, outermost first, and which
    /// of them are references that an instance shows in its own place.
    struct InstancePath {
        std::vector<const c4d::BaseObject*> objects;
        std::vector<bool> replaced;

        void Push(const c4d::BaseObject& object, bool isReplaced) {
            objects.push_back(&object);
            replaced.push_back(isReplaced);
        }
        void Pop() {
            objects.pop_back();
            replaced.pop_back();
        }
    };
    /// What showing a part of an instance gave: the meshes with polygons, the objects that their
    /// author left out, and whether a loop was named.
    struct Shown {
        size_t meshes = 0;
        size_t chosen = 0;
        bool named = false;
        Shown& operator+=(const Shown& other);
    };

    /// Shows the instance's reference in its place, `world`. Names the instance when it shows
    /// nothing for another reason than its author's choice.
    /// `isReplaced`: the instance is itself the reference of the one before it on the path.
    Shown ShowInstance(const c4d::BaseObject& instance, const std::string& name,
                       const c4d::C4DMatrix& world, InstancePath& path, bool isReplaced);
    /// Shows the object, which lies in `world`, with what it made and its children. `name`
    /// names its mesh, and `namedBy` is the object that the store is told of in its place: the
    /// instance, for the reference itself.
    Shown ShowObject(const c4d::BaseObject& object, const c4d::BaseObject& namedBy,
                     const std::string& name, const c4d::C4DMatrix& world, InstancePath& path,
                     bool inCache);
    bool ShowPolygons(const c4d::PolygonObject& object, const std::string& name,
                      const c4d::C4DMatrix& world, const InstancePath& path, bool isReplaced);
    /// The animation of a mesh that an instance shows: a layer for the object and one for each
    /// object above it on the path, then the outermost instance and its ancestors. False when
    /// nothing on the way moves.
    bool AnimateShownMesh(C4DNodeRecord& record, const c4d::BaseObject& object,
                          const InstancePath& path, bool isReplaced);
    /// Tells the store once about each object, and why.
    void LeaveOut(const c4d::BaseObject& object, const std::string& name, LeftOut why,
                  const std::string& reference = {});

    C4DNodeRecord BuildNodeRecord(const c4d::BaseObject& object, bool isPolygonObject);
    void CollectNodeAnimation(C4DNodeRecord& record, const c4d::BaseObject& object);
    bool ConvertCaches(const c4d::BaseObject& object);
    void ConvertCacheTree(const c4d::BaseObject& object);

    C4DStoreInterface& store_;
    ConvertedObjectMap convertedObjects_;
    MaterialIndices materials_;
    std::set<std::pair<const c4d::BaseObject*, LeftOut>> leftOut_;
};

}  // namespace voxtrel
