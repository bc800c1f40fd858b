#pragma once

#include <cstdint>

#include "foundation/records/OutputBufferDesc.h"
#include "foundation/records/RenderRequest.h"

namespace voxtrel {

/// How large the next frame is, and where it goes.
struct OutputBinding {
    /// Receives the rectangle of its own size whose corner is at the origin. It must outlive the
    /// frame, and may be null for a frame that goes to the display.
    const OutputBufferDesc* buffer = nullptr;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    float pixelAspect = 1.0f;
};

/// The parts of a render request that the renderer's own steps read. Values stay until replaced.
struct FrameParameters {
    /// Takes what may change from one sample to the next: `requestBlock`, and everything from
    /// `view` to `subsamplePostEffects`.
    void CopySampleSettings(const RenderSettings& request);

    // These decide which targets exist, so they are set before Renderer::SetupRender.
    RequestBlock requestBlock;
    AmbientOcclusionBlock ambientOcclusion;
    ShadowBlock shadow;
    int32_t sampleCount = 16;  ///< Multisamples in a pixel of the image.

    Matrix4 view;
    Matrix4 projection;
    GlowBlock glow;
    bool backgroundGlow = false;
    WorldPositionBlock worldPosition;
    Float4 background{};  ///< Alpha 0 keeps the picture's own alpha.
    float gamma = 1.0f;
    float highlightCompression = 0.0f;
    int32_t fxaaPasses = 0;
    OutputPass outputPass = OutputPass::Composite;
    DofPass dofPass = DofPass::None;
    bool subsamplePostEffects =
        false;  ///< Lens blur and glow run on each sample, not on the frame.

    DepthOfFieldBlock dof;      ///< Set for each sub-frame.
    bool legacyDriver = false;  ///< Chooses the depth-of-field programs that have no loops.
};

}  // namespace voxtrel
