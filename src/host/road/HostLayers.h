#pragma once

// The pixels that a render exchanges with the host. The pre-render orders each layer under its
// parameter's id, and the render checks it out under the same.

#include <optional>

#include "host/command/CommandContext.h"
#include "host/params/ParamIds.h"
#include "host/road/RenderBackend.h"

namespace voxtrel {

struct InstanceState;

/// The parameter that a `LayerUpload`'s slot shows, and the time at which its layer is sampled.
ParamId TextureLayerId(int slot);
int32_t TextureLayerTime(CommandContext& context, int slot);

/// Whether the group's replicator shape reads its "Custom Layer".
bool EmitsFromLayer(CommandContext& context, int group);
/// Copies the pixels.
void StoreEmitterLayer(InstanceState& state, int group, const OutputBufferDesc& layer);

/// That of the whole layer, in downsampled pixels.
Int2 GetFrameSize(const CommandContext& context);

/// Orders what the host wants of the output from the input too, and promises as much.
void OrderInputLayer(CommandContext& context);

/// Orders the whole of the override layer, the texture maps and the groups' emitter layers.
void OrderSampledLayers(CommandContext& context);

/// The output, cleared to transparent. Nothing, with the context's result set, when the host
/// refuses the input or the output.
std::optional<FrameOutput> CheckoutOutput(CommandContext& context);

/// Hands the texture layers to the back end, and copies the emitter layers into the state.
void CheckoutLayerTextures(CommandContext& context, InstanceState& state, RenderBackend& backend);

}  // namespace voxtrel
