#pragma once

#include "host/replicator/setup/DrawTarget.h"
#include "host/replicator/setup/GroupCopies.h"

namespace voxtrel {

/// Makes a draw item of every model of every copy: first those that the animation engine morphs,
/// then the other groups in order.
void DrawGroups(const InstanceValues& settings, const ModelAssignment& groups, Float3 eyePosition,
                DrawTarget& target);

}  // namespace voxtrel
