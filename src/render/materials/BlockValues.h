#pragma once

// Conversions from settings to shader values that several uniform blocks share.

#include "render/materials/MaterialBlocks.h"

namespace voxtrel {

struct TextureChannel;

/// Raises red, green and blue to the power `gamma`.
Float4 ToLinear(Float4 color, float gamma);

/// A channel's adjustments. `gamma` is what the shader is to apply.
ChannelBlock BuildChannelBlock(const TextureChannel& channel, float gamma);

/// The gamma of a channel that holds data: its own, bent by its middle input level.
float GetDataGamma(const TextureChannel& channel);

/// The gamma of a channel that holds colour, which the render's "Texture Gamma" scales as well.
float GetColorGamma(const TextureChannel& channel, float textureGamma);

}  // namespace voxtrel
