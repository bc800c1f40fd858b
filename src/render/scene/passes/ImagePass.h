#pragma once

#include "render/scene/passes/SampleContext.h"

namespace voxtrel {

class PreviewOverlays;

/// Draws the colours of one sample, and stores them in the `Renderer` layer by layer: the solid and
/// translucent surfaces with the background, Add, Screen, and the preview's overlays.
class ImagePass {
public:
    ImagePass(const SampleContext& sample, PreviewOverlays& overlays)
        : sample_(sample), overlays_(overlays) {}

    /// Fills the frame with what `camera` sees; in tiles, when the request supersamples.
    void RenderImage(const Camera& camera) const;

private:
    /// A part of the frame, drawn as large as the whole and shrunk by `supersampling`.
    struct Tile {
        PixelRect rectangle;
        int32_t supersampling = 1;
    };

    void BindShadowsAndOcclusion() const;
    void RenderImagePass(const Camera& camera, const Tile& tile) const;
    DrawPhases DrawBaseLayer(const DrawOptions& options) const;
    void StartLayer(uint32_t clearedBuffers, Float4 clearColor = {}) const;
    void StoreLayer(const Tile& tile, ImageLayer layer) const;

    const SampleContext& sample_;
    PreviewOverlays& overlays_;
};

}  // namespace voxtrel
