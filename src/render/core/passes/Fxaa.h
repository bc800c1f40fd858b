#pragma once

#include "render/core/passes/PassContext.h"

namespace voxtrel {

/// Smooths the edges of `picture` in place, overwriting `scratch`.
void ApplyFxaa(const PassContext& pass, const ColorTarget& picture, const ColorTarget& scratch);

}  // namespace voxtrel
