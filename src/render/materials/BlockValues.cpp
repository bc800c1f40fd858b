/*
 * Turns the sliders of a texture channel into the factors and exponents that the shader blocks
 * carry. The caller picks the data or colour gamma and hands it to the function that builds the
 * block.
 */
#include "render/materials/BlockValues.h"

#include <algorithm>
#include <cmath>

#include "foundation/scene/TextureChannel.h"

namespace voxtrel {
namespace {

constexpr float kInverseNeutralGamma = 0.45454544f;

/// The factor for a positive contrast or saturation; the slider's last quarter goes to extremes.
float GetBoost(float setting) {
    constexpr float kSteepFrom = 0.75f;
    // A setting of 0.5 gives 2, 0.75 gives about 2.8, and 1 gives 2^7 = 128.
    return std::exp2(2 * (setting + 10 * std::max(setting - kSteepFrom, 0.0f)));
}

}  // namespace

Float4 ToLinear(Float4 color, float gamma) {
    // Negative values are cut to 0, as a fractional power of them is not a number. Alpha stays as
    // it is.
    for (int i = 0; i < 3; ++i) color[i] = std::pow(std::max(color[i], 0.0f), gamma);
    return color;
}

ChannelBlock BuildChannelBlock(const TextureChannel& channel, float gamma) {
    // Saturation -1 becomes 0. Brightness runs from 0 at -1 to 3 at +1. A negative contrast passes
    // through unchanged.
    return {
        .gamma = gamma,
        .amount = channel.amount,
        .contrast = channel.contrast > 0 ? GetBoost(channel.contrast) : channel.contrast,
        .saturation =
            channel.saturation > 0 ? GetBoost(channel.saturation) : channel.saturation + 1,
        .brightness = 1 + (channel.brightness > 0 ? 2 : 1) * channel.brightness,
        .invert = float(channel.invert),
        .uvRepeat = channel.uv.repeat,
        .uvOffset = channel.uv.offset,
        .levelInput = {channel.inputLevels.black, channel.inputLevels.white},
        .levelOutput = {channel.outputLevels.black, channel.outputLevels.white},
    };
}

float GetDataGamma(const TextureChannel& channel) {
    const float middle = channel.inputLevels.middle;
    // A middle of 0.5 leaves the gamma alone; 0.25 halves it and 0.6 doubles it.
    return channel.gamma * (std::min(2 * middle, 1.0f) + std::max(10 * (middle - 0.5f), 0.0f));
}

float GetColorGamma(const TextureChannel& channel, float textureGamma) {
    // A texture gamma of 2.2 cancels out to a factor of 1.
    return GetDataGamma(channel) * textureGamma * kInverseNeutralGamma;
}

}  // namespace voxtrel
