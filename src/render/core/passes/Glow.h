#pragma once

#include "render/core/passes/PassContext.h"

namespace voxtrel {

/// Whether the frame is one that `ApplyPostGlow` belongs in.
bool ShowsGlow(const FrameParameters& frame);

/// Writes `source` with its glow into `result`, a scratch target. It keeps the two blurred glows in
/// the targets of the normals and positions, so whatever reads those must run first.
void ApplyPostGlow(const PassContext& pass, const GLTexture& source, const GLTexture& glowValues,
                   const ColorTarget& result);

}  // namespace voxtrel
