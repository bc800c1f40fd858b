#pragma once

#include "render/core/passes/PassContext.h"

namespace voxtrel {

class RayTracer;

/// Fills the occlusion target from the sample's property pass, or by ray tracing when that is asked
/// for and `rayTracer` is not null. It is all 1 when the frame shows no ambient occlusion.
void RenderAmbientOcclusion(const PassContext& pass, RayTracer* rayTracer);

}  // namespace voxtrel
