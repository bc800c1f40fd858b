#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/worker/JobModels.h"

namespace voxtrel {

struct RenderRequest;

/// The size of what is selected.
struct SelectionTotals {
    uint64_t vertices = 0;
    uint64_t faces = 0;
};

/// What the preview shows.
struct PreviewContents {
    SelectionTotals selected;
    /// A line for the artist for each model whose mirror images would pass what a frame may take.
    std::vector<std::string> leftOut;
};

/// Puts the job's models into the renderer's draw list, and the selection's boxes, reflection
/// markers and gizmo into the request. Each model's mirror images are weighed first, as the
/// effect weighs its copies, and a model that would pass the model memory budget is left out.
PreviewContents BuildPreviewScene(const RenderJob& job, std::span<const RenderDrawEntry> entries,
                                  VoxtrelRenderer& renderer, RenderRequest& request);

}  // namespace voxtrel
