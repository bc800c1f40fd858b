#pragma once

#include "render/core/passes/PassContext.h"

namespace voxtrel {

/// Writes the "World Position" output into `result`: the position itself, or the matte of a plane,
/// with the alpha of `source`.
void DrawClipMatte(const PassContext& pass, const GLTexture& source, const ColorTarget& result);

}  // namespace voxtrel
