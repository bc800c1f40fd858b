#pragma once

// The blocks of a render request, each from the parameters of its topic, at full quality.

#include "foundation/records/RenderBlocks.h"
#include "host/request/ParamValues.h"

namespace voxtrel {

RequestBlock ReadRequestBlock(const ParamValues& params);
AmbientOcclusionBlock ReadAmbientOcclusionBlock(const ParamValues& params, Float2 downsample);
/// Without the counts of lights.
ShadowBlock ReadShadowBlock(const ParamValues& params);
GlowBlock ReadGlowBlock(const ParamValues& params);
SubsurfaceBlock ReadSubsurfaceBlock(const ParamValues& params);
MatteShadowBlock ReadMatteShadowBlock(const ParamValues& params);
WorldPositionBlock ReadWorldPositionBlock(const ParamValues& params, Float2 downsample);
PassMixer ReadPassMixer(const ParamValues& params);

/// The samples that a choice of a "0|1|2|4|..." popup stands for.
constexpr int32_t MultisampleCount(int32_t choice) {
    return choice > 1 ? 1 << (choice - 2) : 0;
}

}  // namespace voxtrel
