/*
 * Reads, copies and clones tags, with extra steps for plugin tags, whose type comes from the file
 * and whose data may belong to an unknown plugin.
 */
#include "c4d/tags/BaseTag.h"

#include "c4d/file/HyperFile.h"
#include "c4d/objects/BaseObject.h"
#include "c4d/scene/NodeFactory.h"

namespace c4d {

bool BaseTag::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kNodeDataChunk) return BaseList2D::ReadChunk(file, id, level);
    const DataHeader header = ReadDataHeader(file);
    pluginId_ = header.id;
    SetNameIfEmpty(header.name);
    return ReadDataPayload(file, level, file.Factory().NewTagDataForType(pluginId_), opaque_);
}

bool BaseTag::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* tag = dynamic_cast<BaseTag*>(&destination);
    if (!tag || tag->TypeId() != TypeId()) return false;
    if (IsPlugin()) {
        // The raw data is copied even without node data, so a plugin that the factory does not
        // know keeps what it stored.
        tag->opaque_ = opaque_;
        if (GetNodeData() &&
            !CopyNodeData(*tag, NodeFactory::Default().NewTagDataForType(pluginId_), flags,
                          links)) {
            return false;
        }
    }
    // Last, so that the defaults of a new record do not replace the copied parameters.
    return BaseList2D::CopyInto(destination, flags, links);
}

std::unique_ptr<BaseList2D> BaseTag::Clone(CopyFlags flags, TransArray* links) const {
    std::unique_ptr<BaseTag> fresh = AllocTagByType(StoredTypeId());
    // This must come before CopiedInto: CopyInto compares type ids, and a plugin tag's is
    // pluginId_, so a different value would make it refuse the copy.
    fresh->pluginId_ = pluginId_;
    return CopiedInto(std::move(fresh), flags, links);
}

BaseObject* BaseTag::OwnerObject() const {
    return dynamic_cast<BaseObject*>(ParentNode());
}

std::unique_ptr<BaseList2D> RootTag::AllocateMember(HyperFile& /*file*/, int32_t id) {
    return Member(AllocTagByType(id));
}

}  // namespace c4d
