#pragma once

#include "foundation/records/RenderRequest.h"
#include "host/command/CommandContext.h"

namespace voxtrel {

/// Sets the request's lights and their falloff: the composition's lights at the current time, then
/// those of "Add Lighting". A composition that should light the scene and has no light gets the
/// first preset.
void GatherLights(CommandContext& context, RenderRequest& request);

}  // namespace voxtrel
