#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "models/c4d/C4DNodeRecord.h"
#include "models/c4d/C4DStoreInterface.h"
#include "models/c4d/InstanceShowing.h"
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
    /// The state of a walk through what an instance's reference holds; see InstanceConversion.
    struct ShowingWalk;
    /// The order in which the instances that an instance shows are worked out; see there.
    class ShowingOrder;

    /// What the instance shows. Works out first what each instance shows that it shows, in the
    /// order in which they depend on each other, so that each is worked out once for the load, and
    /// a chain of instances costs what it draws, however long it is.
    const InstanceShowing& ShowingOf(const c4d::BaseObject& instance);
    /// Works out what the instance shows, once each instance within its reference has been.
    /// `onLoop`: a loop that was found within leads back to it.
    void BuildShowing(const c4d::BaseObject& instance, InstanceShowing& showing, bool onLoop);
    /// Takes the object, which lies at `place` in the instance's axes, into the walk, with what it
    /// made and its children. `isReference`: it is the reference itself, in the instance's place.
    void WalkShown(ShowingWalk& walk, const c4d::BaseObject& object, bool isReference,
                   const c4d::C4DMatrix& place, bool inCache);
    /// Copies what the instance `nested`, met on the walk, shows into the walk's showing.
    void EmbedShowing(ShowingWalk& walk, const c4d::BaseObject& nested, bool isReference,
                      const std::string& name, const c4d::C4DMatrix& place, int32_t visibility);
    /// Draws what the instance shows in its own place.
    void PlaceShowing(const c4d::BaseObject& instance, const std::string& name,
                      const InstanceShowing& showing);
    /// Draws one part; `levels` are the ways of the showings within which it stands, outermost
    /// first.
    bool ShowPart(const ShownPart& part, std::span<const ShownWay* const> levels,
                  const c4d::BaseObject& instance, const std::string& name,
                  const c4d::C4DMatrix& world, bool aboveMoves);
    /// The name that the scene walk gave the instance, or that it will give it.
    std::string InstanceName(const c4d::BaseObject& instance);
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
    std::unordered_map<const c4d::BaseObject*, std::unique_ptr<InstanceShowing>> showings_;
};

}  // namespace voxtrel
