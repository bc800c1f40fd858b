#pragma once

#include "render/core/passes/PassContext.h"

namespace voxtrel {

/// Runs the frame's kind of depth of field on `picture`, in place, when that is one for the
/// graphics processor. Overwrites the sample target.
void ApplyGpuDepthOfField(const PassContext& pass, const ColorTarget& picture);

/// Writes `glowValues`, as far out of focus as the picture is, into the sample target.
void DefocusGlowValues(const PassContext& pass, const GLTexture& glowValues);

}  // namespace voxtrel
