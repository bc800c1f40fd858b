#pragma once

// The way of a picture from the image framebuffer to the finished frame.

#include <cstdint>

#include "render/core/ImageLayer.h"
#include "render/core/passes/PassContext.h"

namespace voxtrel {

/// Resolves the image framebuffer into a rectangle of the sample target, shrinking it by
/// `supersampling` and combining it with the layers before it.
void StoreImageLayer(const PassContext& pass, const PixelRect& rectangle, int32_t supersampling,
                     ImageLayer layer);

/// Takes the stored sample through the matte, FXAA and the graphics processor's depth of field into
/// scratch A.
void FinishSample(const PassContext& pass);

/// Blends `color` and the sample's glow values into the running average.
void AccumulateSample(const PassContext& pass, const GLTexture& color, float weight);

struct FinalBlendOptions {
    bool alphaFirst = false;
    bool flipVertically = false;
    bool compressHighlights = true;
};

/// Draws `source` into the bound framebuffer as the host or the display takes it: over the
/// background or with straight alpha, and gamma-corrected unless the frame shows data.
void DrawFinalBlend(const PassContext& pass, const GLTexture& source,
                    const FinalBlendOptions& options);

}  // namespace voxtrel
