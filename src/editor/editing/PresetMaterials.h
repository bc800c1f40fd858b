#pragma once

#include <string>

#include "foundation/presets/ModelPreset.h"

namespace voxtrel {

/// Rewrites a model preset with the slots of its root holding the materials of the source's root.
/// False, and the file is untouched, when it is no sound preset, its root has no slots or another
/// number of them, or it cannot be written.
[[nodiscard]] bool ReplacePresetMaterials(const std::string& path, const ModelPreset& source);

}  // namespace voxtrel
