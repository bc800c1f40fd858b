// What an instance object shows: a copy of the object that it links, with that object's children
// and materials, in the instance's place.

#include <algorithm>

#include "c4d/file/HyperFile.h"
#include "c4d/objects/PointObject.h"
#include "models/c4d/Lineage.h"
#include "models/c4d/MirrorImages.h"
#include "models/c4d/ObjectVisibility.h"
#include "models/c4d/SceneConverter.h"

namespace voxtrel {
namespace {

using c4d::BaseObject;
using c4d::C4DMatrix;

/// Among an instance's parameters, the link to what it shows.
constexpr int32_t kReferenceLink = 1001;

/// A path through instances goes no deeper than the reader keeps objects nested, which bounds the
/// stack of this walk as it bounds the reader's.
constexpr size_t kDeepestPath = c4d::HyperFile::NestingScope::kMaxDepth;

/// What showing one object counts for in the store's budget: an instance can show any number of
/// others, each of which can show as many again.
constexpr size_t kShownObjectCost = sizeof(C4DNodeRecord);

bool IsInstance(const BaseObject& object) {
    return object.TypeId() == c4d::kInstanceObjectType;
}

/// A file can link a node of any kind, or one that it does not hold.
const BaseObject* ReferenceOf(const BaseObject& instance) {
    return dynamic_cast<const BaseObject*>(instance.Parameter(kReferenceLink).GetLinkedNode());
}

/// Whether an instance would show itself, or an object that shows it.
bool LeadsBack(const BaseObject& instance, const BaseObject& reference,
               std::span<const BaseObject* const> path) {
    return ClimbLineage(instance, path,
                        [&](const BaseObject& above) { return &above == &reference; });
}

const c4d::PolygonObject* AsPolygonObject(const BaseObject& object) {
    return object.TypeId() == c4d::kPolygonObjectType
               ? dynamic_cast<const c4d::PolygonObject*>(&object)
               : nullptr;
}

/// The kinds whose own geometry the model would hold.
bool DrawsItself(const BaseObject& object) {
    return AsPolygonObject(object) || IsInstance(object) || IsPrimitiveObject(object.TypeId());
}

}  // namespace

SceneConverter::Shown& SceneConverter::Shown::operator+=(const Shown& other) {
    meshes += other.meshes;
    chosen += other.chosen;
    named = named || other.named;
    return *this;
}

bool SceneConverter::ConvertInstance(const BaseObject& instance) {
    ConvertNull(instance);
    const std::string name = convertedObjects_[&instance].name;
    // Switched off or on a hidden layer, it shows nothing; its visibility in renderings goes down
    // to what it shows, which may have its own.
    const std::optional<LeftOut> why = WhyNotDrawn(instance);
    if (why && *why != LeftOut::HiddenFromRendering) {
        LeaveOut(instance, name, *why);
        return true;
    }
    // A copy that the file kept serves as it stands.
    if (ConvertCaches(instance)) return true;
    InstancePath path;
    ShowInstance(instance, name, instance.GlobalMatrix(), path, /*isReplaced=*/false);
    return true;
}

SceneConverter::Shown SceneConverter::ShowInstance(const BaseObject& instance,
                                                   const std::string& name, const C4DMatrix& world,
                                                   InstancePath& path, bool isReplaced) {
    // Lines name it as it is called: the mesh may take the name of an instance that shows it.
    const std::string ownName = instance.NameRef().HasText() ? instance.NameRef().ToUtf8() : name;
    const BaseObject* reference = ReferenceOf(instance);
    if (!reference) {
        LeaveOut(instance, ownName, LeftOut::InstanceWithoutReference);
        return {};
    }
    const std::string referenceName = reference->NameRef().ToUtf8();
    if (LeadsBack(instance, *reference, path.objects)) {
        LeaveOut(instance, ownName, LeftOut::InstanceOfItself, referenceName);
        return {.named = true};
    }
    if (path.objects.size() >= kDeepestPath) {
        LeaveOut(instance, ownName, LeftOut::InstanceTooDeep, referenceName);
        return {.named = true};
    }

    // The reference takes the instance's place: its own placement is not part of the copy.
    path.Push(instance, isReplaced);
    const Shown shown = ShowObject(*reference, instance, name, world, path, /*inCache=*/false);
    path.Pop();
    if (shown.meshes == 0 && shown.chosen == 0 && !shown.named) {
        LeaveOut(instance, ownName, LeftOut::InstanceOfNothingDrawn, referenceName);
    }
    return shown;
}

SceneConverter::Shown SceneConverter::ShowObject(const BaseObject& object,
                                                 const BaseObject& namedBy, const std::string& name,
                                                 const C4DMatrix& world, InstancePath& path,
                                                 bool inCache) {
    store_.Spend(kShownObjectCost);
    Shown shown;
    // As the scene walk goes: what is switched off makes nothing, but its children still count.
    const bool enabled = object.Display().enabled;
    const BaseObject* deformed = enabled ? object.FirstDeformCacheObject() : nullptr;
    const BaseObject* generated = enabled ? object.FirstCacheObject() : nullptr;

    const bool isReference = &namedBy != &object;
    const std::optional<LeftOut> why = WhyNotDrawn(object, path.objects);
    if (why) {
        if (DrawsItself(object)) {
            LeaveOut(namedBy, name, *why);
            ++shown.chosen;
        }
    } else if (IsInstance(object)) {
        shown += ShowInstance(object, name, world, path, isReference);
    } else {
        const c4d::PolygonObject* polygons = AsPolygonObject(object);
        const bool usedUp = inCache && object.TestFlags(BaseObject::kCacheFlag);
        const bool drawn = !deformed && polygons && !usedUp &&
                           ShowPolygons(*polygons, name, world, path, isReference);
        if (drawn) ++shown.meshes;
        const BaseObject* cache = deformed ? deformed : drawn ? nullptr : generated;
        if (cache) {
            path.Push(object, isReference);
            shown += ShowObject(*cache, *cache, GetNodeName(*cache), world * cache->LocalMatrix(),
                                path, /*inCache=*/true);
            path.Pop();
        }
    }

    // A generator whose result the file keeps has used up its inputs.
    const bool resultKept = generated && !why;
    path.Push(object, isReference);
    for (const BaseObject& child : object.Children()) {
        if (resultKept && child.TestFlags(BaseObject::kCacheFlag)) continue;
        shown += ShowObject(child, child, GetNodeName(child), world * child.LocalMatrix(), path,
                            inCache);
    }
    path.Pop();
    return shown;
}

bool SceneConverter::ShowPolygons(const c4d::PolygonObject& object, const std::string& name,
                                  const C4DMatrix& world, const InstancePath& path,
                                  bool isReplaced) {
    C4DNodeRecord record;
    record.name = name;
    record.isPolygonObject = record.isMesh = true;
    record.meshIndex = int32_t(store_.AddMesh(name));
    record.pointMatrix = world;
    AnimateShownMesh(record, object, path, isReplaced);
    return ConvertPolygonMesh(record, object, FindMirrorImages(object, path.objects, store_),
                              materials_, store_, path.objects);
}

bool SceneConverter::AnimateShownMesh(C4DNodeRecord& record, const BaseObject& object,
                                      const InstancePath& path, bool isReplaced) {
    if (store_.SkipAnimation()) return false;
    const double fps = store_.GetTimeInfo().fps;
    // A reference stands where its instance puts it: its own placement and keys are not part of
    // the copy. Every other object on the way moves as its own keys say, within its parent.
    const auto ownRecord = [&](const BaseObject& node, bool replaced) {
        store_.Spend(kShownObjectCost);
        C4DNodeRecord placed;
        if (replaced) return placed;
        placed.SetRestMatrix(node.LocalMatrix());
        placed.CollectTrackKeys(node, fps);
        return placed;
    };
    C4DNodeRecord own = ownRecord(object, isReplaced);
    own.name = record.name;
    own.meshIndex = record.meshIndex;

    // Beyond the outermost instance, the records that the scene walk made, as for any mesh.
    static const C4DNodeRecord identity;
    const BaseObject& outermost = *path.objects.front();
    std::vector<C4DNodeRecord> onPath;
    onPath.reserve(path.objects.size());
    for (size_t k = path.objects.size(); k-- > 1;) {
        onPath.push_back(ownRecord(*path.objects[k], path.replaced[k]));
    }
    std::vector<const C4DNodeRecord*> ancestors;
    for (const C4DNodeRecord& above : onPath) ancestors.push_back(&above);
    size_t keys = own.keys.size();
    for (const BaseObject* above = &outermost; above; above = above->ParentObject()) {
        const auto found = convertedObjects_.find(above);
        ancestors.push_back(found != convertedObjects_.end() ? &found->second : &identity);
    }
    for (const C4DNodeRecord* above : ancestors) keys += above->keys.size();
    if (keys == 0) return false;

    store_.AddAnimation(own, ancestors);
    C4DMatrix matrix = own.KeyedMatrix();
    for (const C4DNodeRecord* above : ancestors) matrix = above->KeyedMatrix() * matrix;
    record.pointMatrix = matrix;
    return true;
}

}  // namespace voxtrel
