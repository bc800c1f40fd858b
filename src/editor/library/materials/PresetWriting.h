#pragma once

/// Material and bevel presets, each written with a thumbnail that is rendered for it. The editor
/// takes no input until that has arrived. A failure leaves an earlier file as it was.

#include <string>

#include "editor/context/EditorContext.h"

namespace voxtrel {

[[nodiscard]] bool WriteMaterialPreset(EditorContext& editor, const SceneMaterial& material,
                                       const std::string& path);
[[nodiscard]] bool WriteBevelPreset(EditorContext& editor, const SceneModel& model,
                                    const std::string& path);

}  // namespace voxtrel
