#pragma once

#include "c4d/objects/BaseObject.h"
#include "c4d/scene/NodeFactory.h"

namespace c4d {

/// An object of the class of its type, with that type's data and defaults; null when the data's
/// Init fails. The data of a polygon object comes from the factory.
std::unique_ptr<BaseObject> AllocObjectByType(int32_t type,
                                              const NodeFactory& factory = NodeFactory::Default());

/// The reader's own data for a type, without owner and before its Init; null when it has none.
std::unique_ptr<NodeData> AllocObjectDataByType(int32_t type);

}  // namespace c4d
