/*
 * Completes the caller's transform inputs with an entry's own bounds and mesh centre, then hands
 * them to the shared matrix functions. The inputs are taken by value, so the caller's stay
 * unchanged.
 */
#include "host/replicator/GroupEntry.h"

#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

const ModelBounds* BoundsOf(const GpuModel* model) {
    return model ? &model->bounds : nullptr;
}

}  // namespace

size_t GroupEntry::GetMeshCount() const {
    return gpuModel ? gpuModel->meshes.size() : 0;
}

Matrix4 GroupEntry::ComputeModelMatrix(ModelTransformInputs inputs) const {
    inputs.bounds = BoundsOf(gpuModel);
    inputs.reference = BoundsOf(referenceGpuModel);
    return ComputeModelWorldMatrix(model, inputs);
}

Matrix4 GroupEntry::ComputeMeshMatrix(size_t mesh, MeshTransformInputs inputs) const {
    const SceneMesh* sceneMesh = FindSceneMesh(model, mesh);
    if (!sceneMesh) return {};
    // The check above covers the settings only. The caller must pass a mesh below GetMeshCount,
    // which also ensures that gpuModel is set.
    inputs.centre = gpuModel->meshes[mesh].centre;
    inputs.reference = BoundsOf(referenceGpuModel);
    return ComputeMeshWorldMatrix(*sceneMesh, inputs);
}

Float3 GetFlipScale(const ModelSettings& model) {
    const auto sign = [&](int axis) { return model.flip[axis] ? -1.0f : 1.0f; };
    return {sign(0), sign(1), sign(2)};
}

const SceneMesh* FindSceneMesh(const SceneModel* model, size_t mesh) {
    return model && mesh < model->meshes.size() ? model->meshes[mesh].get() : nullptr;
}

}  // namespace voxtrel
