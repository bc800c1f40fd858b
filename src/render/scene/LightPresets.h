#pragma once

#include <cstdint>
#include <vector>

#include "foundation/records/SceneLight.h"

namespace voxtrel {

/// The rigs of the "Add Lighting" popup, from its second choice on, then the preview's default.
using LightPresetTable = std::vector<std::vector<SceneLight>>;

inline constexpr uint64_t kLightPresetCount = 21;
inline constexpr uint64_t kPreviewLightPreset = kLightPresetCount - 1;

LightPresetTable BuildLightPresets();

/// A rig of the process's one table, or an empty list for an index outside it. It needs no
/// renderer, and any thread may call it.
const std::vector<SceneLight>& GetLightPreset(uint64_t index);

}  // namespace voxtrel
