#pragma once

namespace voxtrel {

struct SampleContext;

/// When anything reads them: draws the normals, positions, picking ids and glow values, and has the
/// ambient occlusion computed from them.
void RenderPropertyPasses(const SampleContext& sample);

}  // namespace voxtrel
