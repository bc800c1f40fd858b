#pragma once

#include <span>
#include <vector>

#include "host/params/InstanceSettings.h"
#include "host/replicator/ModelSource.h"

namespace voxtrel {

/// The vertices of the models that a group has as emitters, for its "3D Object" shape: those of
/// each top-level emitter in scene order, each followed by its descendants'.
class ObjectEmitter {
public:
    /// Without vertices.
    ObjectEmitter() = default;

    /// It refers to the cache's lists, and so lives for one particle build.
    ObjectEmitter(const InstanceSettings& settings, int group, ModelSource& models,
                  EmitterVertexCache& cache);

    size_t GetVertexCount() const;

    /// The first `limit` vertices, where their meshes and models stand.
    std::vector<EmitterVertex> GetEmitterVertices(size_t limit) const;

private:
    /// One model's vertices.
    struct Surface {
        std::span<const EmitterVertex> vertices;
        std::vector<Matrix4> meshMatrices;  ///< Never empty.
    };

    std::vector<Surface> surfaces_;
};

}  // namespace voxtrel
