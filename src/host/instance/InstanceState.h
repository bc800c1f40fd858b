#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/records/PreviewState.h"
#include "host/effect/InstanceRenderState.h"
#include "hostapi/EffectSuites.h"

namespace voxtrel {

/// One selected item of Scene Setup's tree.
struct SelectionGroup {
    std::vector<int32_t> indexPath;  ///< The item's place at each level of the tree.
    bool whole = false;
    std::set<int32_t> meshIndices;

    bool operator==(const SelectionGroup&) const = default;
};

/// What Scene Setup remembers of an instance from one opening to the next.
struct EditorMemory {
    int32_t selectionIndex = -1;  ///< The selected material in the tree's material mode.
    bool treeShowsMeshes = false;
    bool treeShowsMaterials = true;
    std::vector<SelectionGroup> selectionGroups;
    PreviewState preview;

    // Not flattened.
    std::array<int32_t, 5> paneOffsets{};
    int32_t browserView = 1;  ///< The material browser's tab.
    std::string materialFolder;
    std::string modelFolder;
    std::string modelItem;
};

/// The layers that an instance uploads as textures: the override layer, then the texture maps.
inline constexpr int kTextureLayerSlotCount = 1 + kTextureMapCount;

/// An instance's sequence data, constructed in place in a host handle (see `SequenceData`). It is
/// used under the render lock. The scene is not here: it travels in the "Scene Settings" parameter.
struct InstanceState : InstanceRenderState {
    static constexpr int kNullCount = kGroupCount + 2;
    static constexpr int32_t kNoNull = -1;

    InstanceState() { nullLayerIds.fill(kNoNull); }

    EditorMemory editor;
    /// The state comes from another run of the host, so Scene Setup checks for missing files.
    bool reload = false;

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
