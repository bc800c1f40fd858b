#pragma once

#include "render/scene/Views.h"
#include "render/scene/draw/ModelDrawer.h"

namespace voxtrel {

/// What the passes of one sample work with. Between two passes the depth test and depth writes are
/// on, blending is off, and all colour channels are written.
struct SampleContext {
    /// Draws the whole list.
    DrawPhases Draw(const DrawOptions& options) const {
        return drawer.Draw(list.entries, request, options);
    }

    /// Draws the translucent surfaces, or one of the two layers, with their blending.
    void DrawBlended(DrawPhase phase, DrawOptions options) const;

    void SetCamera(const Camera& camera) const {
        manager.SetTransformBlock(camera.view, camera.projection, camera.eye);
    }

    Int2 FrameSize() const { return {renderer.GetWidth(), renderer.GetHeight()}; }

    /// Points for a point cloud, else filled: wireframes are the material programs' work.
    void SetPolygonMode() const;

    const RenderRequest& request;
    Renderer& renderer;
    RenderManager& manager;
    ModelDrawer& drawer;
    DrawList& list;
};

void SetViewport(Int2 size);
void SetColorWrites(bool on);

/// `buffers` are the bits of `glClear`.
void ClearTarget(uint32_t buffers, Float4 color = {});

}  // namespace voxtrel
