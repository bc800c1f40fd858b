/*
 * Lets a record reach the object that owns it and, through that object, a tag beside it.
 */
#include "c4d/scene/NodeData.h"

#include "c4d/objects/BaseObject.h"

namespace c4d {

BaseObject* NodeData::OwnerObject() const {
    return dynamic_cast<BaseObject*>(owner_);
}

BaseTag* NodeData::FindOwnerTag(int32_t type) const {
    const BaseObject* object = OwnerObject();
    return object ? object->FindTag(type) : nullptr;
}

}  // namespace c4d
