#pragma once

#include <cstdint>
#include <span>

#include "editor/worker/JobModels.h"

namespace voxtrel {

struct RenderRequest;

/// The size of what is selected.
struct SelectionTotals {
    uint64_t vertices = 0;
    uint64_t faces = 0;
};

/// Puts the job's models into the renderer's draw list, and the selection's boxes, reflection
/// markers and gizmo into the request.
SelectionTotals BuildPreviewScene(const RenderJob& job, std::span<const RenderDrawEntry> entries,
                                  VoxtrelRenderer& renderer, RenderRequest& request);

}  // namespace voxtrel
