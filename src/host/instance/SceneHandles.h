#pragma once

// Each value of the "Scene Settings" parameter is a host handle that holds a `Scene`.

#include "host/command/CommandContext.h"

namespace voxtrel {

/// Holds an empty scene.
hostapi::Handle NewSceneHandle(CommandContext& context);

/// Makes, copies, flattens or destroys a value, as the command's `ArbitraryExtra` asks.
void AnswerSceneCallback(CommandContext& context);

}  // namespace voxtrel
