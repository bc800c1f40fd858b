#pragma once

#include <cstdint>
#include <vector>

#include "foundation/scene/ModelSettings.h"
#include "host/replicator/particles/EmitterVertexCache.h"

namespace voxtrel {

class GpuModel;

/// Where the replicator gets geometry. It reads a model's description, and never its buffers.
class ModelSource {
public:
    virtual ~ModelSource() = default;

    /// Items with the same geometry get the same model, which lives at least until the sample has
    /// been rendered. Null for a group folder, and for a source that cannot be read.
    virtual GpuModel* AcquireGpuModel(const ModelSettings& item) = 0;

    /// All the vertices of the item's source.
    virtual std::vector<EmitterVertex> GetModelVertices(const ModelSettings& item) = 0;

    /// A sequence's item, with the path of one of its frames.
    virtual ModelSettings GetSequenceFrame(const ModelSettings& item, int32_t frameIndex) = 0;
};

}  // namespace voxtrel
