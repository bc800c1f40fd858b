#pragma once

// Brings the state of the instance that a command is addressed to up to the command's current time.

#include "host/command/CommandContext.h"
#include "host/effect/InstanceRenderState.h"

namespace voxtrel {

/// Has the instance's working scene share the records of the "Scene Settings" parameter.
void ReadSceneSettingsParam(CommandContext& context, InstanceRenderState& state);

/// The path layers and the parameters: all that a particle build needs but the scene.
void ReadInstanceSettings(CommandContext& context, InstanceRenderState& state);

}  // namespace voxtrel
