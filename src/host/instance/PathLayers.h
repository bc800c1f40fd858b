#pragma once

// What the "Custom Layers" parameters name in the composition, at the command's current time.

#include "host/command/HostScopes.h"
#include "host/effect/InstanceRenderState.h"

namespace voxtrel {

/// The layer that a layer parameter names, or null.
hostapi::LayerRef FindChosenLayer(CommandContext& context, const ScopedEffect& effect, ParamId id);

/// Stores the closed outlines of each "Path Layer", which are a text layer's glyphs or any other
/// layer's masks, in the composition's pixels; and the composition's size.
void GatherPathLayers(CommandContext& context, InstanceRenderState& state);

/// Stores the names of the texture-map layers' sources, which Scene Setup shows.
void GatherTextureNames(CommandContext& context, InstanceRenderState& state);

}  // namespace voxtrel
