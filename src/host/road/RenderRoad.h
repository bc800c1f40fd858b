#pragma once

#include "host/command/CommandContext.h"

namespace voxtrel {

class RenderBackend;

/// The smart render of one instance, once the locked back end has its output.
///
/// Every instance of a layer takes in its layers, its scene and its request. Only the last one
/// draws: the groups of all "Unified" instances and those of the owner, which is the last that is
/// not unified, with the owner's request. The frame is the average of its motion-blur sub-frames,
/// each of which is the average of its lens samples.
void RenderInstance(CommandContext& context, RenderBackend& backend);

}  // namespace voxtrel
