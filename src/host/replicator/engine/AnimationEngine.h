#pragma once

#include "host/replicator/setup/DrawTarget.h"
#include "host/replicator/setup/GroupCopies.h"

namespace voxtrel {

/// Draws the copies of the start group on their way to those of the finish group. Where both show
/// the same geometry, one item blends the two models; any other model of the start group shrinks
/// away, and any other of the finish group grows in.
void RunAnimationEngine(const InstanceValues& settings, const ModelAssignment& groups,
                        Float3 eyePosition, DrawTarget& target);

}  // namespace voxtrel
