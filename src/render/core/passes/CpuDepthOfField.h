#pragma once

#include <span>
#include <vector>

#include "render/core/passes/PassContext.h"

namespace voxtrel {

/// Composites `source` for the host and gives it the lens blur, by the depths of the property pass.
/// The result has four floats a pixel, alpha first. Overwrites the sample target and `scratch`.
std::vector<float> ApplyZDepthDof(const PassContext& pass, const GLTexture& source,
                                  const ColorTarget& scratch);

/// Takes such a result back into a target, linear and premultiplied again.
void UploadHostFrame(const PassContext& pass, std::span<const float> pixels,
                     const ColorTarget& target);

}  // namespace voxtrel
