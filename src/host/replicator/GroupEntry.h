#pragma once

#include <cstddef>

#include "foundation/scene/Transforms.h"

namespace voxtrel {

class GpuModel;

/// One model or folder that a copy shows, with its geometry. It owns nothing.
struct GroupEntry {
    /// False for a folder, for a source that could not be read, and for empty geometry.
    bool HasGeometry() const { return referenceGpuModel && GetMeshCount() > 0; }
    size_t GetMeshCount() const;

    /// `inputs` gets the entry's bounds.
    Matrix4 ComputeModelMatrix(ModelTransformInputs inputs) const;

    /// The identity for a mesh that the artist has no settings for.
    Matrix4 ComputeMeshMatrix(size_t mesh, MeshTransformInputs inputs) const;

    SceneModel* model = nullptr;
    GpuModel* gpuModel = nullptr;           ///< For a sequence, that of the frame shown.
    GpuModel* referenceGpuModel = nullptr;  ///< That of the model's own path, which sets its size.
};

/// -1 on each axis that the model is flipped on, else 1.
Float3 GetFlipScale(const ModelSettings& model);

/// Null when there is no model, or it has no settings for that mesh.
const SceneMesh* FindSceneMesh(const SceneModel* model, size_t mesh);

}  // namespace voxtrel
