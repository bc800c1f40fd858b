#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/records/EditorMemory.h"
#include "host/effect/InstanceRenderState.h"
#include "hostapi/EffectSuites.h"

namespace voxtrel {

/// The layers that an instance uploads as textures: the override layer, then the texture maps.
inline constexpr int kTextureLayerSlotCount = 1 + kTextureMapCount;

/// An instance's sequence data, constructed in place in a host handle (see `SequenceData`). It is
/// used under the render lock. The scene is not here: it travels in the "Scene Settings" parameter.
struct InstanceState : InstanceRenderState {
    static constexpr int kNullCount = kGroupCount + 2;
    static constexpr int32_t kNoNull = -1;

    InstanceState() { nullLayerIds.fill(kNoNull); }

    EditorMemory editor;
    /// The state comes from another run of the host, or is new, as that of a project that was
    /// written by hand, so Scene Setup checks for missing files.
    bool reload = true;

    /// The nulls that the controls made: the groups', the world transform's, the world position's.
    std::array<int32_t, kNullCount> nullLayerIds;
    int32_t pickCount = 0;

    /// The host's stamps of the texture layers at their last upload.
    std::array<hostapi::ParamState, kTextureLayerSlotCount> layerStates{};

    /// What the groups' `emitterLayer` descriptors point to. The host's own pixels are gone by the
    /// time that another instance, a pick or an export lays out the particles.
    std::array<std::vector<uint8_t>, kGroupCount> emitterPixels;
};

}  // namespace voxtrel
