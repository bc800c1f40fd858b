// What an instance object shows: a copy of the object that it links, with that object's children
// and materials, in the instance's place.
//
// What an instance shows is worked out once for the load, as parts that stand in the instance's
// axes and carry what they take from the objects on the way to them: the texture tags, mirrors,
// visibility and animation that those objects give. An instance of an instance copies the parts of
// the one that it shows, so that a chain of instances costs what it draws, and each is then drawn
// in its own place. Loops are found on the way, as links back to an instance being worked out.

#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_map>

#include "c4d/objects/PointObject.h"
#include "c4d/tags/TextureTag.h"
#include "models/c4d/MirrorImages.h"
#include "models/c4d/ObjectVisibility.h"
#include "models/c4d/SceneConverter.h"

namespace voxtrel {
namespace {

using c4d::BaseObject;
using c4d::C4DMatrix;
using c4d::ObjectDisplay;

/// Among an instance's parameters, the link to what it shows.
constexpr int32_t kReferenceLink = 1001;

/// What showing one object counts for in the store's budget: an instance can show any number of
/// others, each of which can show as many again.
constexpr size_t kShownObjectCost = sizeof(C4DNodeRecord);

/// An instance copies the parts of another that shows no more than this, and refers to all of
/// them otherwise: copies keep a chain of instances linear, and references keep small what doubles
/// at each step, until it is drawn.
constexpr size_t kCopiedParts = 8;

bool IsInstance(const BaseObject& object) {
    return object.TypeId() == c4d::kInstanceObjectType;
}

/// A file can link a node of any kind, or one that it does not hold.
const BaseObject* ReferenceOf(const BaseObject& instance) {
    return dynamic_cast<const BaseObject*>(instance.Parameter(kReferenceLink).GetLinkedNode());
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

/// As the mesh conversion takes them: one without points or with a broken polygon gives none.
bool HasPolygonsToDraw(const c4d::PolygonObject& object) {
    return !c4d::PointObject::PointArray(object).empty() &&
           c4d::PolygonObject::HasValidPolygons(object);
}

/// Whether the object can reach what lies below it with its texture tags or mirror images.
bool Paints(const BaseObject& object) {
    if (object.TypeId() == c4d::kSymmetryObjectType) return true;
    for (const c4d::BaseTag& tag : object.Tags()) {
        if (dynamic_cast<const c4d::TextureTag*>(&tag)) return true;
    }
    return false;
}

bool HasTracks(const BaseObject& object) {
    return !object.Tracks().IsEmpty();
}

/// The object's own visibility in renderings, or else what is above it says.
int32_t RenderVisibility(const BaseObject& object, int32_t above) {
    const int32_t own = object.Display().renderVisibility;
    return own == ObjectDisplay::kInherited ? above : own;
}

/// Whether the nearest object above it that says so hides the object from rendering.
bool IsHiddenAbove(const BaseObject& object) {
    for (const BaseObject* above = object.ParentObject(); above; above = above->ParentObject()) {
        const int32_t visibility = above->Display().renderVisibility;
        if (visibility != ObjectDisplay::kInherited) return visibility == ObjectDisplay::kOff;
    }
    return false;
}

bool IsAboveOrSelf(const BaseObject& above, const BaseObject& object) {
    for (const BaseObject* node = &object; node; node = node->ParentObject()) {
        if (node == &above) return true;
    }
    return false;
}

/// What a copied part counts for in the store's budget, as it is held until the load ends.
size_t PartCost(const ShownPart& part) {
    return sizeof(ShownPart) + part.painters.size() * sizeof(BaseObject*) +
           (part.name ? part.name->size() : 0) + (part.hiddenName ? part.hiddenName->size() : 0);
}

/// The part as it stands within `level`, which shows it: a showing that refers to the part's
/// own. The level's place, names, visibility, painters and movement go before the part's.
ShownPart Compose(const ShownPart& level, const ShownPart& part) {
    ShownPart copy = part;
    copy.place = level.place * part.place;
    if (level.name && !copy.name) copy.name = level.name;
    // Its own visibility, or what is above it, decides for all that the level shows.
    copy.hiddenAs = level.hiddenAs;
    copy.hiddenName = level.hiddenName;
    copy.painters.insert(copy.painters.begin(), level.painters.begin(), level.painters.end());
    copy.moves = copy.moves || level.moves;
    return copy;
}

}  // namespace

/// The objects on the way from the instance down to the object being walked, the instance itself
/// left out: it is the first on the way of whichever instance shows it.
struct SceneConverter::ShowingWalk {
    const BaseObject& instance;
    std::string instanceName;
    /// What is being worked out; none while only the instances that it needs are collected.
    InstanceShowing* showing = nullptr;
    std::vector<const BaseObject*>* needs = nullptr;
    bool animated = false;

    std::vector<ShownStep> steps;
    std::vector<const BaseObject*> painters;
    /// The visibility in renderings at each step, the instance's own first.
    std::vector<int32_t> visibility;
    size_t movingSteps = 0;

    void Push(const BaseObject& object, bool isReference, int32_t rendered) {
        steps.push_back({&object, isReference});
        visibility.push_back(rendered);
        if (Paints(object)) painters.push_back(&object);
        if (animated && !isReference && HasTracks(object)) ++movingSteps;
    }
    void Pop() {
        const auto [object, isReference] = steps.back();
        steps.pop_back();
        visibility.pop_back();
        if (Paints(*object)) painters.pop_back();
        if (animated && !isReference && HasTracks(*object)) --movingSteps;
    }
    std::shared_ptr<const ShownWay> Way() const {
        if (!animated) return nullptr;
        return std::make_shared<const ShownWay>(
            ShownWay{std::make_shared<const std::vector<ShownStep>>(steps), nullptr});
    }
};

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
    PlaceShowing(instance, name, ShowingOf(instance));
    return true;
}

std::string SceneConverter::InstanceName(const BaseObject& instance) {
    const auto found = convertedObjects_.find(&instance);
    if (found != convertedObjects_.end()) return found->second.name;
    return instance.NameRef().HasText() ? instance.NameRef().ToUtf8() : GetNodeName(instance);
}

/// Works out what instances show in the order in which they depend on each other, without
/// recursion, so that a chain of any length is walked: an instance waits on the stack until each
/// instance that its reference holds is worked out, and a link back to one on the stack is a loop.
class SceneConverter::ShowingOrder {
public:
    explicit ShowingOrder(SceneConverter& converter) : converter_(converter) {}

    /// Works out the instance and each instance that it shows which is not worked out yet.
    void WorkOut(const BaseObject& instance) {
        Enter(instance);
        while (!stack_.empty()) {
            Pending& top = stack_.back();
            if (top.next == top.needs.size()) {
                Finish();
            } else if (const BaseObject& need = *top.needs[top.next++]; !IsWorkedOut(need)) {
                // One met twice, or on the way of another, is worked out already.
                Enter(need);
            }
        }
    }

private:
    /// An instance being worked out, waiting for those that it shows.
    struct Pending {
        const BaseObject* instance;
        std::unique_ptr<InstanceShowing> showing;
        std::vector<const BaseObject*> needs;
        size_t next = 0;
        size_t loopsTo = SIZE_MAX;  ///< the lowest on the stack that a loop within leads back to
    };

    bool IsWorkedOut(const BaseObject& instance) const {
        return converter_.showings_.contains(&instance);
    }

    /// Starts on an instance, or settles one that shows nothing at once.
    void Enter(const BaseObject& instance) {
        auto showing = std::make_unique<InstanceShowing>();
        const std::string ownName = instance.NameRef().HasText()
                                        ? instance.NameRef().ToUtf8()
                                        : converter_.InstanceName(instance);
        const BaseObject* reference = ReferenceOf(instance);
        if (!reference) {
            converter_.LeaveOut(instance, ownName, LeftOut::InstanceWithoutReference);
            return Settle(instance, std::move(showing));
        }
        showing->referenceName = reference->NameRef().ToUtf8();
        if (const std::optional<size_t> loopsTo = LoopOf(instance, *reference)) {
            converter_.LeaveOut(instance, ownName, LeftOut::InstanceOfItself,
                                showing->referenceName);
            showing->named = true;
            PassLoopDown(*loopsTo);
            return Settle(instance, std::move(showing));
        }
        Hold(instance, stack_.size());
        Pending& pending = stack_.emplace_back(&instance, std::move(showing));
        ShowingWalk collect{.instance = instance, .needs = &pending.needs};
        collect.visibility.push_back(instance.Display().renderVisibility);
        converter_.WalkShown(collect, *reference, /*isReference=*/true, c4d::kIdentityMatrix,
                             false);
    }

    /// Works out the instance on top, whose needs are all worked out.
    void Finish() {
        Pending done = std::move(stack_.back());
        stack_.pop_back();
        const size_t index = stack_.size();
        Release(*done.instance, index);
        converter_.BuildShowing(*done.instance, *done.showing, done.loopsTo <= index);
        PassLoopDown(done.loopsTo);
        Settle(*done.instance, std::move(done.showing));
    }

    void Settle(const BaseObject& instance, std::unique_ptr<InstanceShowing> showing) {
        converter_.showings_.emplace(&instance, std::move(showing));
    }

    /// The lowest entry of the stack that the instance would lead back to: where its reference
    /// holds it, it is the entry that it would be, and where the reference or the instance lies
    /// within an instance on the stack, that instance.
    std::optional<size_t> LoopOf(const BaseObject& instance, const BaseObject& reference) const {
        size_t loopsTo = IsAboveOrSelf(reference, instance) ? stack_.size() : SIZE_MAX;
        for (const BaseObject* either : {&reference, &instance}) {
            const auto found = held_.find(either);
            if (found != held_.end()) loopsTo = std::min(loopsTo, found->second);
        }
        return loopsTo == SIZE_MAX ? std::nullopt : std::optional(loopsTo);
    }

    /// A loop that leads below the entry now on top leads back through that entry too.
    void PassLoopDown(size_t loopsTo) {
        if (loopsTo < stack_.size()) {
            stack_.back().loopsTo = std::min(stack_.back().loopsTo, loopsTo);
        }
    }

    /// The entry and each object above it are held by the lowest entry on the stack that holds
    /// them: a reference among them leads back.
    void Hold(const BaseObject& entry, size_t index) {
        for (const BaseObject* above = &entry; above; above = above->ParentObject()) {
            converter_.store_.Spend(sizeof(void*));
            held_.try_emplace(above, index);
        }
    }

    void Release(const BaseObject& entry, size_t index) {
        for (const BaseObject* above = &entry; above; above = above->ParentObject()) {
            converter_.store_.Spend(sizeof(void*));
            const auto found = held_.find(above);
            if (found != held_.end() && found->second == index) held_.erase(found);
        }
    }

    SceneConverter& converter_;
    std::vector<Pending> stack_;
    std::unordered_map<const BaseObject*, size_t> held_;
};

const InstanceShowing& SceneConverter::ShowingOf(const BaseObject& instance) {
    if (!showings_.contains(&instance)) ShowingOrder(*this).WorkOut(instance);
    return *showings_.at(&instance);
}

void SceneConverter::BuildShowing(const BaseObject& instance, InstanceShowing& showing,
                                  bool onLoop) {
    ShowingWalk walk{.instance = instance,
                     .instanceName = InstanceName(instance),
                     .showing = &showing,
                     .animated = !store_.SkipAnimation()};
    walk.visibility.push_back(instance.Display().renderVisibility);
    WalkShown(walk, *ReferenceOf(instance), /*isReference=*/true, c4d::kIdentityMatrix, false);

    const std::string ownName =
        instance.NameRef().HasText() ? instance.NameRef().ToUtf8() : walk.instanceName;
    if (showing.meshes > 0 || showing.chosen > 0) return;
    // On a loop, what it shows leads back to it.
    if (onLoop) {
        LeaveOut(instance, ownName, LeftOut::InstanceOfItself, showing.referenceName);
    } else if (!showing.named) {
        LeaveOut(instance, ownName, LeftOut::InstanceOfNothingDrawn, showing.referenceName);
    }
}

void SceneConverter::WalkShown(ShowingWalk& walk, const BaseObject& object, bool isReference,
                               const C4DMatrix& place, bool inCache) {
    store_.Spend(kShownObjectCost);
    // As the scene walk goes: what is switched off makes nothing, but its children still count.
    const bool enabled = object.Display().enabled;
    const BaseObject* deformed = enabled ? object.FirstDeformCacheObject() : nullptr;
    const BaseObject* generated = enabled ? object.FirstCacheObject() : nullptr;

    // Visibility that the way to it leaves to what is above the instance is settled where it is
    // drawn; the rest is settled here, once.
    const int32_t rendered = RenderVisibility(object, walk.visibility.back());
    const std::optional<LeftOut> why = !enabled ? LeftOut::SwitchedOff
                                       : rendered == ObjectDisplay::kOff
                                           ? LeftOut::HiddenFromRendering
                                       : IsOnHiddenLayer(object) ? LeftOut::OnHiddenLayer
                                                                 : std::optional<LeftOut>();
    // The reference is named as its instance is.
    const BaseObject& namedBy = isReference ? walk.instance : object;
    const std::string name = isReference || !walk.showing ? std::string() : GetNodeName(object);
    if (why) {
        if (walk.showing && DrawsItself(object)) {
            LeaveOut(namedBy, isReference ? walk.instanceName : name, *why);
            ++walk.showing->chosen;
        }
    } else if (IsInstance(object)) {
        if (walk.showing) {
            EmbedShowing(walk, object, isReference, name, place, rendered);
        } else {
            walk.needs->push_back(&object);
        }
    } else {
        const c4d::PolygonObject* polygons = AsPolygonObject(object);
        const bool usedUp = inCache && object.TestFlags(BaseObject::kCacheFlag);
        const bool isMesh = !deformed && polygons && !usedUp;
        const bool drawn = isMesh && HasPolygonsToDraw(*polygons);
        if (isMesh && walk.showing) {
            const auto own = [&](std::string text) {
                return isReference ? std::nullopt : std::optional<std::string>(std::move(text));
            };
            const bool inherits = rendered == ObjectDisplay::kInherited;
            walk.showing->parts.push_back(ShownPart{
                .kind = drawn ? ShownPart::Kind::Mesh : ShownPart::Kind::EmptyMesh,
                .polygons = polygons,
                .replaced = isReference,
                .moves =
                    walk.movingSteps > 0 || (walk.animated && !isReference && HasTracks(object)),
                .place = place,
                .name = own(name),
                .hiddenAs = inherits ? &namedBy : nullptr,
                .hiddenName = inherits ? own(name) : std::nullopt,
                .painters = walk.painters,
                .way = walk.Way(),
            });
            store_.Spend(PartCost(walk.showing->parts.back()));
            if (drawn) ++walk.showing->meshes;
        }
        const BaseObject* cache = deformed ? deformed : drawn ? nullptr : generated;
        if (cache) {
            walk.Push(object, isReference, rendered);
            WalkShown(walk, *cache, false, place * cache->LocalMatrix(), /*inCache=*/true);
            walk.Pop();
        }
    }

    // A generator whose result the file keeps has used up its inputs.
    const bool resultKept = generated && !why;
    walk.Push(object, isReference, rendered);
    for (const BaseObject& child : object.Children()) {
        if (resultKept && child.TestFlags(BaseObject::kCacheFlag)) continue;
        WalkShown(walk, child, false, place * child.LocalMatrix(), inCache);
    }
    walk.Pop();
}

void SceneConverter::EmbedShowing(ShowingWalk& walk, const BaseObject& nested, bool isReference,
                                  const std::string& name, const C4DMatrix& place,
                                  int32_t visibility) {
    const InstanceShowing& shown = *showings_.at(&nested);
    InstanceShowing& into = *walk.showing;
    into.chosen += shown.chosen;
    into.named = into.named || shown.named;

    // The way to the nested instance, which each of its parts now takes first.
    std::shared_ptr<const std::vector<ShownStep>> steps;
    if (walk.animated) {
        auto way = std::make_shared<std::vector<ShownStep>>(walk.steps);
        way->push_back({&nested, isReference});
        steps = std::move(way);
    }
    std::vector<const BaseObject*> painters = walk.painters;
    if (Paints(nested)) painters.push_back(&nested);
    const bool moves = walk.movingSteps > 0 || (walk.animated && !isReference && HasTracks(nested));
    // Where the instance's own visibility is left to what is above it, what is above can hide
    // the instance with all that it shows; otherwise it decides for all of them.
    const bool inherits = visibility == ObjectDisplay::kInherited;
    const BaseObject* hiddenAs = isReference ? &walk.instance : &nested;
    const std::optional<std::string> hiddenName =
        isReference ? std::nullopt : std::optional<std::string>(name);

    ShownPart level{.kind = ShownPart::Kind::Showing,
                    .showing = &shown,
                    .moves = moves,
                    .place = place,
                    .name = hiddenName,
                    .hiddenAs = inherits ? hiddenAs : nullptr,
                    .hiddenName = inherits ? hiddenName : std::nullopt,
                    .painters = std::move(painters)};
    if (shown.parts.size() > kCopiedParts) {
        if (steps) level.way = std::make_shared<const ShownWay>(ShownWay{steps, nullptr});
        store_.Spend(PartCost(level));
        into.parts.push_back(std::move(level));
    } else {
        for (const ShownPart& part : shown.parts) {
            // Its own gates name what is now named by its instance's, or by nothing.
            if (part.kind == ShownPart::Kind::Gate) continue;
            ShownPart& copy = into.parts.emplace_back(Compose(level, part));
            if (steps) copy.way = std::make_shared<const ShownWay>(ShownWay{steps, part.way});
            store_.Spend(PartCost(copy));
        }
    }
    into.meshes += shown.meshes;
    if (inherits) {
        into.parts.push_back(ShownPart{
            .kind = ShownPart::Kind::Gate, .hiddenAs = hiddenAs, .hiddenName = hiddenName});
    }
}

void SceneConverter::PlaceShowing(const BaseObject& instance, const std::string& name,
                                  const InstanceShowing& showing) {
    const C4DMatrix world = instance.GlobalMatrix();
    const bool hiddenAbove = IsHiddenAbove(instance);
    bool aboveMoves = false;
    if (!store_.SkipAnimation()) {
        for (const BaseObject* above = &instance; above; above = above->ParentObject()) {
            const auto found = convertedObjects_.find(above);
            if (found != convertedObjects_.end() && !found->second.keys.empty()) aboveMoves = true;
        }
    }

    // The showings being drawn, each as its level stands within the instance, with the ways of
    // the levels from the instance down, which animating a part takes before its own.
    struct Level {
        ShownPart level;
        std::vector<const ShownWay*> ways;
        size_t next = 0;
    };
    std::vector<Level> levels;
    levels.push_back({.level = {.kind = ShownPart::Kind::Showing, .showing = &showing}});
    const auto draw = [&](const ShownPart& part, const Level& within) {
        if (part.hiddenAs && hiddenAbove) {
            LeaveOut(*part.hiddenAs, part.hiddenName.value_or(name), LeftOut::HiddenFromRendering);
        } else if (part.kind != ShownPart::Kind::Gate) {
            ShowPart(part, within.ways, instance, part.name.value_or(name), world * part.place,
                     aboveMoves);
        }
    };
    while (!levels.empty()) {
        Level& top = levels.back();
        const std::vector<ShownPart>& parts = top.level.showing->parts;
        if (top.next == parts.size()) {
            levels.pop_back();
            continue;
        }
        const ShownPart& own = parts[top.next++];
        store_.Spend(kShownObjectCost);
        // The instance's own parts stand as they are; those of a showing take its level.
        const bool isOwn = levels.size() == 1;
        if (own.kind == ShownPart::Kind::Showing) {
            Level inner{.level = isOwn ? own : Compose(top.level, own), .ways = top.ways};
            if (own.way) inner.ways.push_back(own.way.get());
            inner.level.showing = own.showing;
            store_.Spend(PartCost(inner.level) + inner.ways.size() * sizeof(void*));
            levels.push_back(std::move(inner));
        } else if (isOwn) {
            draw(own, top);
        } else {
            if (own.kind == ShownPart::Kind::Gate) continue;
            draw(Compose(top.level, own), top);
        }
    }
}

bool SceneConverter::ShowPart(const ShownPart& part, std::span<const ShownWay* const> levels,
                              const BaseObject& instance, const std::string& name,
                              const C4DMatrix& world, bool aboveMoves) {
    C4DNodeRecord record;
    record.name = name;
    record.isPolygonObject = record.isMesh = true;
    record.meshIndex = int32_t(store_.AddMesh(name));
    record.pointMatrix = world;
    if (part.moves || aboveMoves) {
        InstancePath path;
        path.Push(instance, /*isReplaced=*/false);
        const auto follow = [&](const ShownWay* way) {
            for (; way; way = way->inner.get()) {
                store_.Spend(way->steps->size() * sizeof(ShownStep));
                for (const auto& [object, replaced] : *way->steps) path.Push(*object, replaced);
            }
        };
        for (const ShownWay* level : levels) follow(level);
        follow(part.way.get());
        AnimateShownMesh(record, *part.polygons, path, part.replaced);
    }
    std::vector<const BaseObject*> via{&instance};
    via.insert(via.end(), part.painters.begin(), part.painters.end());
    return ConvertPolygonMesh(record, *part.polygons, FindMirrorImages(*part.polygons, via, store_),
                              materials_, store_, via);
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
