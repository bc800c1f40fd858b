#pragma once

// A null layer that drives a position, a rotation and a size through expressions. An instance
// remembers one for each `GroupNullSlot`: the groups in their order, and then these two.

#include "host/controls/ButtonAction.h"
#include "host/params/ParamIds.h"

namespace voxtrel {

inline constexpr int kWorldTransformSlot = kGroupCount;
inline constexpr int kWorldPositionSlot = kGroupCount + 1;

/// The null starts where the parameters are, so that nothing moves. It takes the place of the
/// slot's earlier null, which stays in the composition.
void CreateGroupNull(const ButtonAction& action, int slot);

/// Removes the expressions, unless the null is gone from the composition.
void ReleaseGroupNull(const ButtonAction& action, int slot, bool deleteLayer);

/// A new top layer of the effect's composition, switched to 3D.
hostapi::LayerRef Create3DNullLayer(CommandContext& context, std::string_view name);

}  // namespace voxtrel
