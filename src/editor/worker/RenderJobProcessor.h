#pragma once

#include <span>

#include "editor/worker/DisplaySurface.h"
#include "editor/worker/JobModels.h"
#include "editor/worker/JobProcessor.h"

namespace voxtrel {

class Renderer;
struct RenderRequest;

/// Draws preview frames and thumbnails with the effect's renderer, which must outlive it. Any
/// thread may construct it.
class RenderJobProcessor final : public JobProcessor {
public:
    explicit RenderJobProcessor(VoxtrelRenderer& scene);

    /// A frame that cannot be drawn leaves a thumbnail transparent, and the preview without pixels.
    void ProcessJob(RenderJob& job) override;

private:
    static void FrameModel(RenderJob& job, std::span<const RenderDrawEntry> entries);
    void RenderFrame(RenderJob& job, std::span<const RenderDrawEntry> entries);
    bool SetUpTargets(const RenderRequest& request);
    void Pick(RenderJob& job) const;

    VoxtrelRenderer& scene_;
    Renderer& renderer_;
    DisplaySurface display_;
};

}  // namespace voxtrel
