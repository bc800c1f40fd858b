#pragma once

#include "foundation/records/PreviewState.h"

namespace voxtrel {

/// The request for a preview frame or a thumbnail: its camera, lights and switches. What depends on
/// the models (boxes, markers, the gizmo and scattering) is left off.
RenderRequest MakePreviewRequest(PreviewSettings settings, Int2 size);

}  // namespace voxtrel
