#pragma once

namespace voxtrel {

struct SampleContext;

/// Traces the shadows, or draws the shadow maps, which subsurface scattering needs in either case.
void RenderShadowPass(const SampleContext& sample);

}  // namespace voxtrel
