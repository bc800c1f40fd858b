/*
 * Implements the work of a scene object that spans its node data, tags, caches and place in the
 * tree. Kind and execution are answered by the node data if there is any. The global setters
 * convert through the parent's matrix and end in the absolute setters, so a protection tag stops
 * them too.
 */
#include "c4d/objects/BaseObject.h"

#include "c4d/base/Checksums.h"
#include "c4d/base/KitAssert.h"
#include "c4d/objects/ObjectTypes.h"
#include "c4d/objects/PointObject.h"

namespace c4d {

int32_t BaseObject::KindId() const {
    return GetNodeData() ? GetNodeData()->KindId() : kPlainObjectKind;
}

bool BaseObject::Execute() {
    return GetNodeData() && GetNodeData()->Execute();
}

// A failure can leave the destination half changed: its type and data may be replaced already,
// while the display and transform are set only once everything else has succeeded.
bool BaseObject::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* object = dynamic_cast<BaseObject*>(&destination);
    if (!object) return false;
    if (object->TypeId() != TypeId()) KitAssert();

    if (GetNodeData()) {
        object->SetTypeId(StoredTypeId());
        if (!CopyNodeData(*object, AllocObjectDataByType(StoredTypeId()), flags, links))
            return false;
    } else {
        object->rawData_ = rawData_;
    }
    if (!BaseList2D::CopyInto(destination, flags, links) ||
        !tags_.CopyAndRelink(object->tags_, flags, links)) {
        return false;
    }
    object->display_ = display_;
    object->headerMatrix_ = headerMatrix_;
    object->transform_ = transform_;
    return true;
}

std::unique_ptr<BaseList2D> BaseObject::Clone(CopyFlags flags, TransArray* links) const {
    std::unique_ptr<BaseObject> fresh = AllocObjectByType(StoredTypeId());
    // Clears whatever tags the new object starts with before those of the source are copied in.
    if (fresh) fresh->tags_.DeleteAllNodes();
    return TreeCopiedInto(std::move(fresh), flags, links);
}

// Without a generator cache the object's own flag is the answer. With one, that flag is not
// consulted, nor are the siblings of the first cached objects.
bool BaseObject::ResolveCache() const {
    const BaseObject* cached = FirstCacheObject();
    if (!cached) return TestFlags(kCacheFlag);
    for (; cached; cached = cached->FirstCacheObject()) {
        if (!cached->TestFlags(kCacheFlag)) return false;
    }
    return true;
}

BaseTag* BaseObject::FindTag(int32_t type) const {
    for (BaseTag& tag : tags_) {
        if (tag.TypeId() == type) return &tag;
    }
    return nullptr;
}

BaseTag& BaseObject::MakeTag(int32_t type) {
    std::unique_ptr<BaseTag> tag = AllocTagByType(type);
    // This has to come before the insertion, or the new tag would be removed with the others.
    if (!(tag->Info() & BaseTag::kMultiple)) RemoveTagsOfType(type);
    tag->SetDocument(Document());
    return tags_.PrependNode(std::move(tag));
}

void BaseObject::RemoveTagsOfType(int32_t type) {
    for (BaseTag* next = FirstTag(); next;) {
        // The successor is read first, because unlinking takes the tag out of the list being
        // walked.
        BaseTag* tag = std::exchange(next, next->NextTag());
        if (tag->TypeId() == type) tag->Unlink();
    }
}

BaseList2D* BaseObject::GetTargetTagLink() const {
    constexpr int32_t kTargetLink = 1001;
    const BaseTag* tag = FindTag(kTargetTagType);
    return tag ? tag->GetDataContainer().GetLinkedNode(kTargetLink) : nullptr;
}

uint32_t BaseObject::ComputeGeometryChecksum() const {
    static_assert(std::endian::native == std::endian::little, "stored checksums cover these bytes");
    const auto polygons = PolygonObject::PolygonArray(*this);
    const auto points = PointObject::PointArray(*this);
    // The counts mark where polygons end and points begin, which the joined bytes alone do not
    // show. The order of the three updates is part of the result.
    const int32_t counts[] = {static_cast<int32_t>(polygons.size()),
                              static_cast<int32_t>(points.size())};

    Crc32 crc;
    crc.Update(std::as_bytes(polygons));
    crc.Update(std::as_bytes(points));
    crc.Update(std::as_bytes(std::span(counts)));
    return crc.Result();
}

C4DMatrix BaseObject::GlobalMatrix() const {
    C4DMatrix global = LocalMatrix();
    // ParentObject also leads from a cached object to the one holding the cache, so cached
    // geometry takes on its generator's placement.
    for (const BaseObject* parent = ParentObject(); parent; parent = parent->ParentObject()) {
        global = parent->LocalMatrix() * global;
    }
    return global;
}

void BaseObject::SetGlobalPosition(const C4DVector& position) {
    const BaseObject* parent = ParentObject();
    // Under an unrotated, unscaled parent at {100, 0, 0}, a global {150, 0, 0} becomes {50, 0, 0}.
    SetAbsolutePosition(parent ? InvertC4DMatrix(parent->GlobalMatrix()).TransformPoint(position)
                               : position);
}

void BaseObject::SetGlobalRotation(const C4DVector& angles) {
    const BaseObject* parent = ParentObject();
    if (!parent) return SetAbsoluteRotation(angles);
    const RotationOrder order = transform_.Order();
    // The given angles are read in the object's own order and the result is extracted in that
    // order. Going through a matrix loses whole turns, whereas an object without a parent gets its
    // angles passed on as given.
    SetAbsoluteRotation(MatrixToRotation(
        InvertC4DMatrix(parent->GlobalMatrix()) * RotationToMatrix(angles, order), order));
}

}  // namespace c4d
