#pragma once

#include "c4d/file/PrivateChunk.h"
#include "c4d/scene/TypeIds.h"

namespace c4d {

class BaseList2D;
class BaseObject;
class BaseTag;

/// What a kind of object, plugin tag or post effect adds to its node, which owns it. The node asks
/// it first for every parameter.
class NodeData : public PrivateChunk {
public:
    /// Runs once there is an owner: writes the kind's defaults into the owner's container.
    virtual bool Init() { return true; }
    /// The kind's own values in the node's data chunk, whose end the node skips; false declines it.
    /// Polygon data is also offered the object's other chunks, and consumes those whole.
    virtual bool Read(HyperFile& /*file*/, int32_t /*id*/, int32_t /*level*/) { return false; }
    /// Called by the scene walk. False lets the walk go on into the object's generator cache.
    virtual bool Execute() { return false; }
    virtual int32_t KindId() const { return kPlainObjectKind; }
    /// For a kind that keeps sizeable defaults outside its owner's container: roughly their memory.
    virtual int64_t Footprint() const { return 0; }

    BaseList2D* OwnerNode() const { return owner_; }
    /// Null unless the owner is an object.
    BaseObject* OwnerObject() const;
    /// Null unless the owner is an object with such a tag.
    BaseTag* FindOwnerTag(int32_t type) const;

private:
    friend class BaseList2D;

    BaseList2D* owner_ = nullptr;
};

}  // namespace c4d
