#pragma once

#include <optional>
#include <vector>

#include "foundation/animation/AnimationData.h"
#include "foundation/files/Bytes.h"

namespace voxtrel {

/// The controls and bones of a model.
struct ObjRig {
    std::vector<ModelNode> nodes;
    ModelNodeMap nodeMap;
};

/// Reads a ".vrd" file. Safe on any bytes: a record that the end of the file cuts short is left
/// out, with all that follows it, and what precedes it is kept. A file without one whole record,
/// or in which a bone is its own ancestor, gives nothing.
///
///     int32 control count
///         name, three floats, int32 track count
///             bone name, int32 pose count
///                 rotation (four floats), position (three floats)
///     int32, unused
///     to the end of the file:
///         bone name, parent name, four unused floats, position (three floats)
///
/// Names end with a zero byte.
std::optional<ObjRig> ReadRig(ByteView bytes);

}  // namespace voxtrel
