/*
 * Keeps a rest pose for each object the deformer is bound to, and puts the objects back into it on
 * request. Entries come from the file through Read, from another deformer through CopyInto, or
 * from the scene through BindListedObjects. StoreParameter runs that last one and then
 * RestoreRestPose, and both use FittingTag to tell whether an entry still matches its object's
 * point count.
 */
#include "c4d/rigs/SkinObjectData.h"

#include <set>

#include "c4d/customdata/PairFlagData.h"
#include "c4d/customdata/lists/LinkListData.h"
#include "c4d/objects/PointObject.h"
#include "c4d/rigs/StoredPoints.h"
#include "c4d/tags/DataTags.h"

namespace c4d {

namespace {

/// A weight tag stands for its object.
std::vector<PointObject*> PointObjectsOf(const LinkListData* list) {
    std::vector<PointObject*> objects;
    for (int32_t i = 0; list && i < list->Count(); ++i) {
        BaseList2D* node = list->ObjectAt(i);
        const auto* tag = dynamic_cast<BaseTag*>(node);
        // The tag is swapped for its owner before the cast below, so an owner that is missing or
        // has no points is dropped like any other unfit node. An object listed both directly and
        // by its tag appears twice in the result.
        if (tag && tag->TypeId() == kWeightTagPlugin) node = tag->OwnerObject();
        if (auto* object = dynamic_cast<PointObject*>(node)) objects.push_back(object);
    }
    return objects;
}

/// The point tag of the entry's object, if the rest points still fit it.
PointTag* FittingTag(const SkinLink& entry) {
    const auto* object = dynamic_cast<PointObject*>(entry.link.Target());
    PointTag* tag = object ? object->FindTag<PointTag>() : nullptr;
    return tag && tag->Count() == std::ssize(entry.restPoints) ? tag : nullptr;
}

}  // namespace

bool SkinObjectData::Init() {
    if (!OwnerNode()) return false;
    IdValueContainer& c = OwnerNode()->GetDataContainer();
    c.SetValue(2009, TaggedValue::FromCustomData(PairFlagData{.first = 4, .second = -1}));
    c.SetAll({{2000, 0}, {2001, 1}, {2002, 0.5}, {kListMode, 1}, {2007, 1}, {2008, 0}});
    return OwnerNode()->SetParameterById(kObjects, TaggedValue::WithDefault(LinkListData::kTypeId));
}

bool SkinObjectData::Read(HyperFile& file, int32_t /*id*/, int32_t level) {
    if (level < 1) return true;
    int32_t count = 0;
    if (!file.ReadValue(count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        SkinLink& entry = entries_.emplace_back();
        entry.index = static_cast<int32_t>(file.Next<uint32_t>());
        if (!file.ReadValue(entry.link) || !ReadStoredPoints(file, entry.restPoints)) return false;
    }
    return true;
}

bool SkinObjectData::CopyInto(PrivateChunk& destination, CopyFlags /*flags*/,
                              TransArray* links) const {
    auto* skin = dynamic_cast<SkinObjectData*>(&destination);
    if (!skin) return false;
    // Copying onto itself must stop here, as the clear below would empty the very entries to be
    // copied.
    if (skin == this) return true;
    skin->entries_.clear();
    for (const SkinLink& entry : entries_) {
        SkinLink& copy = skin->entries_.emplace_back();
        copy.CopyFrom(entry, links);
        // Set after CopyFrom, so that -1 stands whatever that call does to the index.
        copy.index = -1;
        copy.restPoints = entry.restPoints;
    }
    return true;
}

bool SkinObjectData::StoreParameter(const DescriptionId& path, const TaggedValue& /*value*/) {
    const int32_t id = path.LevelAt(0).id;
    if (!OwnerNode() || (id != kListMode && id != kForce)) return false;
    const IdValueContainer& c = OwnerNode()->GetDataContainer();
    if (c.GetInt32(kListMode) == 0 && c.GetBool(kForce)) {
        // Binding comes first, so a newly listed object is restored to the points it has just
        // given, and keeps its shape. One that was bound before goes back to its older rest
        // points.
        BindListedObjects();
        RestoreRestPose();
    }
    return false;
}

void SkinObjectData::BindListedObjects() {
    const std::vector<PointObject*> listed =
        PointObjectsOf(OwnerNode()->GetDataContainer().GetPayload<LinkListData>(kObjects));

    // Begins with all listed objects, each once, and shrinks to those that still need an entry. It
    // must stay whole until erase_if is done, since that tests entries against it.
    std::set<const BaseList2D*> unbound(listed.begin(), listed.end());
    // An entry whose object is still listed but no longer fits is dropped here and bound afresh
    // below: 8 rest points against 10 present ones lead to a new entry of 10.
    std::erase_if(entries_, [&](const SkinLink& entry) {
        return entry.restPoints.empty() || !FittingTag(entry) ||
               !unbound.contains(entry.link.Target());
    });
    for (const SkinLink& entry : entries_) unbound.erase(entry.link.Target());

    for (PointObject* object : listed) {
        // The erase succeeds only the first time an object comes up, so a repeated one gets a
        // single entry. Walking the list, not the set, keeps new entries in list order.
        if (unbound.erase(object) == 0) continue;
        const auto points = PointObject::PointArray(*object);
        SkinLink& entry = entries_.emplace_back();
        entry.link.SetTarget(object);
        entry.restPoints.assign(points.begin(), points.end());
    }
}

void SkinObjectData::RestoreRestPose() const {
    for (const SkinLink& entry : entries_) {
        PointTag* tag = FittingTag(entry);
        // FittingTag has compared the counts, so the copy fills the tag exactly and cannot run
        // past its end.
        if (tag) std::ranges::copy(entry.restPoints, tag->Entries().begin());
    }
}

}  // namespace c4d
