#pragma once

/// How each kind of thumbnail is rendered.

#include "editor/context/EditorContext.h"
#include "foundation/records/PreviewState.h"

namespace voxtrel {

/// The ball fills the picture, whose alpha is its coverage.
PreviewSettings GetMaterialThumbnailSettings(const Scene& scene);
PreviewSettings GetModelThumbnailSettings(const Scene& scene);

/// As the preview shows the scene now; a preset's render then frames its model.
PreviewSettings GetBevelPresetSettings(EditorContext& editor);
/// The same, without the preview's overlays.
PreviewSettings GetModelPresetSettings(EditorContext& editor);

}  // namespace voxtrel
