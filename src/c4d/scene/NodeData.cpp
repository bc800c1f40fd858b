#include "c4d/scene/NodeData.h"

#include "c4d/objects/BaseObject.h"

namespace c4d {

BaseTag* NodeData::FindOwnerTag(int32_t type) const {
    const auto* object = dynamic_cast<const BaseObject*>(owner_);
    return object ? object->FindTag(type) : nullptr;
}

}  // namespace c4d
