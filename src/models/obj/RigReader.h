#pragma once

#include "foundation/files/Bytes.h"
#include "geometry/ModelData.h"

namespace voxtrel {

/// Gives the model the controls and bones of a ".vrd" file. Safe on any bytes: a file that is cut
/// off, or in which a bone is its own ancestor, changes nothing.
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
void ReadRig(ByteView bytes, ModelData& model);

}  // namespace voxtrel
