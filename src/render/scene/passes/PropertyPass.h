#pragma once

namespace voxtrel {

class Renderer;
struct SampleContext;

/// Whether anything of the frame reads them.
bool NeedsProperties(const Renderer& renderer);

/// When anything reads them: draws the normals, positions, picking ids and glow values, and has the
/// ambient occlusion computed from them.
void RenderPropertyPasses(const SampleContext& sample);

}  // namespace voxtrel
