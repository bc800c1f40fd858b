// Reading objects and their lists.

#include "c4d/file/HyperFile.h"
#include "c4d/objects/BaseObject.h"
#include "c4d/scene/NodeFactory.h"

namespace c4d {

namespace {

constexpr int32_t kObjectHeaderChunk = 110052;
constexpr int32_t kMemberBlockChunk = 110063;
constexpr int32_t kTagsChunk = 110108;

}  // namespace

// The member block is a container of further chunks, so a nested ReadChunks works through it. Any
// other id goes to NodeList.
bool RootObject::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kMemberBlockChunk) return NodeList::ReadChunk(file, id, level);
    ReadChunks(file);
    return true;
}

std::unique_ptr<BaseList2D> RootObject::AllocateMember(HyperFile& file, int32_t id) {
    std::unique_ptr<BaseObject> object = file.Factory().NewObject(id);
    // A failed allocation is recorded on the file, and the null pointer still goes out through
    // Member.
    if (!object) file.SetError(FileError::OutOfMemory);
    return Member(std::move(object));
}

void RootObject::MemberRead(HyperFile& file, BaseList2D& member) {
    member.SetDocument(file.GetDocument());
}

// The result tells whether the chunk was taken. In the default case the base class is asked first,
// and the polygon data sees the chunk only when the base has declined it.
bool BaseObject::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    switch (id) {
        case kTagsChunk: tags_.ReadChunks(file); return true;
        case kNodeDataChunk: return ReadObjectData(file, level);
        case kObjectHeaderChunk:
            // The oldest layout has to be tested first: a file of version 7000 is below 11600 as
            // well, and would otherwise be read with the wrong layout.
            if (file.VersionBelow7500()) {
                ReadHeaderBefore7500(file, level);
            } else if (file.VersionBelow11600()) {
                ReadHeaderBefore11600(file, level);
            } else {
                ReadHeader(file, level);
            }
            // The header readers stop at the last value they know for a level, so whatever is left
            // of the chunk is passed over here.
            file.SkipToChunkEnd();
            return true;
        default:
            return BaseList4D::ReadChunk(file, id, level) || OfferToPolygonData(file, id, level);
    }
}

bool BaseObject::ReadObjectData(HyperFile& file, int32_t level) {
    const DataHeader header = ReadDataHeader(file);
    // The type id is taken from the data header, and the same id picks the data that the factory
    // makes. OfferToPolygonData tests that stored type later.
    SetTypeId(header.id);
    SetNameIfEmpty(header.name);
    return ReadDataPayload(file, level, file.Factory().NewObjectDataForType(header.id), rawData_);
}

/// Selections and n-gons are chunks of the object, though its data keeps them.
bool BaseObject::OfferToPolygonData(HyperFile& file, int32_t id, int32_t level) {
    NodeData* data = GetNodeData();
    // Without node data of the polygon kind the chunk is declined, so the data has to be in place
    // before its selections and n-gons arrive.
    return data && data->KindId() == kPolygonObjectKind && StoredTypeId() == kPolygonObjectType &&
           data->Read(file, id, level);
}

void BaseObject::ReadHeaderBefore7500(HyperFile& file, int32_t level) {
    file.ReadValue(GetDataContainer());
    // ReadRelative resets the whole transform, so it has to run before ReadMirror, which flips
    // signs in the scale just read.
    transform_.ReadRelative(file);
    transform_.ReadMirror(file);
    SetName(file.Next<Utf16String>());
    if (level >= 1) ReadVisibility(file);
}

void BaseObject::ReadHeaderBefore11600(HyperFile& file, int32_t level) {
    transform_.ReadRelative(file);
    transform_.ReadMirror(file);
    ReadVisibility(file);
    bool unused = false;
    // Each level adds values to the end of the one before, so the tests build on each other: level
    // 3 reads the first three groups and leaves the header matrix, the caches and the frozen pose
    // alone.
    if (level >= 1) file.ReadValues(display_.xray, unused, display_.color);
    if (level >= 2) file.ReadValue(display_.useColor);
    if (level >= 3) file.ReadValues(display_.handleVector, display_.handleMode);
    if (level >= 4) file.ReadValue(headerMatrix_);
    if (level >= 5) ReadCaches(file);
    if (level >= 6) transform_.ReadFrozen(file);
}

void BaseObject::ReadHeader(HyperFile& file, int32_t level) {
    transform_.ReadRelative(file);
    ReadVisibility(file);
    file.ReadValues(display_.xray, display_.color, display_.useColor, display_.handleVector,
                    display_.handleMode, headerMatrix_);
    ReadCaches(file);
    transform_.ReadFrozen(file);
    if (level == 8) file.Discard<int32_t>();  // an order that was not yet applied
    // The order comes after the relative and frozen angles, and ReadOrder then rebuilds both
    // matrices from them.
    if (level >= 9) transform_.ReadOrder(file);
}

void BaseObject::ReadVisibility(HyperFile& file) {
    int32_t disabled = 0;
    file.ReadValues(display_.editorVisibility, display_.renderVisibility, disabled);
    // The file stores the opposite of the field: 0 gives enabled, any other number gives disabled.
    display_.enabled = disabled == 0;
}

void BaseObject::ReadCaches(HyperFile& file) {
    for (RootObject* cache : {&deformCache_, &generatorCache_}) {
        // A flag precedes each cache, the deform cache first. After a false flag no cache is read,
        // and the next value follows directly.
        if (file.Next<bool>()) cache->ReadObject(file, /*readHeader=*/true);
    }
}

}  // namespace c4d
