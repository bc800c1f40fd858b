#pragma once

// The host hands over the pixels of layers only during a render. Scene Setup, picking and the
// export run outside of one, so they have the host render each layer's source for them. The caller
// holds the render lock.

#include "host/controls/ButtonAction.h"

namespace voxtrel {

struct InstanceState;

/// Fills the instance's override and texture-map slots, at full size and 8 bits a channel.
void RenderLayerParamsToTextures(const ButtonAction& action, InstanceState& state);

/// Reads all that drawing the instance takes: its scene, settings, emitter layers and request, with
/// the camera. The request is never a draft.
void ReadInstanceOutsideRender(const ButtonAction& action, InstanceState& state);

}  // namespace voxtrel
