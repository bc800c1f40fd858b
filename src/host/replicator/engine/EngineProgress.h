#pragma once

#include <span>
#include <vector>

#include "host/replicator/engine/EngineGroups.h"

namespace voxtrel {

/// How far each mesh of one of the engine's groups has come, from 0 to 1. The order of the start
/// side says when a mesh sets out, and that of the finish side when it arrives.
class EngineProgress {
public:
    EngineProgress(const EngineGroups& groups, EngineSide drawn);

    /// For the meshes of all the copy's entries, in order.
    std::span<const float> GetMeshes(size_t copy) const { return Slice(progress_, copy); }

    /// The mean over the copy's meshes; without any, "Animation" itself.
    float GetMean(size_t copy) const;

private:
    std::span<const float> Slice(const std::vector<float>& values, size_t copy) const {
        return std::span(values).subspan(firstMesh_[copy], firstMesh_[copy + 1] - firstMesh_[copy]);
    }

    float animation_;
    std::vector<size_t> firstMesh_;  ///< For each copy, and one for the end.
    std::vector<float> progress_;
};

}  // namespace voxtrel
