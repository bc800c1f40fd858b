#pragma once

namespace voxtrel {

struct SampleContext;

/// When the output shows reflections: draws the scene into a texture for each reflection source,
/// and links every entry to the source that it reflects.
void RenderDynamicReflections(const SampleContext& sample);

}  // namespace voxtrel
