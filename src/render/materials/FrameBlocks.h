#pragma once

// The uniform blocks that hold for a whole sample. Nothing here needs OpenGL.

#include "render/materials/MaterialBlocks.h"

namespace voxtrel {

struct RenderRequest;
struct TextureChannel;

/// All ambient lights, and the first `kMaxShaderLights` others. Their shadow ids count the casting
/// ones in order.
LightsBlock BuildLightsBlock(const RenderRequest& request);

RenderProperties BuildRenderProperties(const RenderRequest& request,
                                       const TextureChannel& environment);

}  // namespace voxtrel
