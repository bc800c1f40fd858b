#pragma once

#include <vector>

#include "host/effect/InstanceRenderState.h"
#include "host/replicator/ModelSource.h"

namespace voxtrel {

class ModelLoader;
class ModelReferences;

/// Gives one particle build, or one set-up, its geometry, and has the instance hold what it asked
/// for. A steady scene thus loads nothing again.
class InstanceModels final : public ModelSource {
public:
    /// Which of the two this is.
    using Purpose = bool HeldModel::*;

    /// Forgets what was last asked for with that purpose.
    InstanceModels(InstanceRenderState& instance, Purpose purpose, ModelReferences& references,
                   const ModelLoader& loader);

    /// Gives back the models that have no purpose left.
    void DropUnused();

    GpuModel* AcquireGpuModel(const ModelSettings& item) override;
    std::vector<EmitterVertex> GetModelVertices(const ModelSettings& item) override;
    ModelSettings GetSequenceFrame(const ModelSettings& item, int32_t frameIndex) override;

private:
    std::vector<HeldModel>& held_;
    std::string& unreadableModel_;
    std::string& modelError_;
    LossList& losses_;
    Purpose purpose_;
    ModelReferences& references_;
    const ModelLoader& loader_;
};

}  // namespace voxtrel
