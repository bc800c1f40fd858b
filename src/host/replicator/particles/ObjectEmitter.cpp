/*
 * Gathers the vertices of a group's emitter models and places them where the models stand. The
 * constructor walks each chosen emitter's subtree, takes every model's welded vertices from the
 * cache and computes one matrix per mesh. GetEmitterVertices applies those matrices only on
 * request, so counting costs no transforms.
 */
#include "host/replicator/particles/ObjectEmitter.h"

#include "foundation/scene/Scene.h"
#include "host/replicator/GroupEntry.h"
#include "host/replicator/SequenceFrame.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

std::vector<Matrix4> PlaceMeshes(const GroupEntry& entry, const GroupSettings& group,
                                 Float3 mirror) {
    // The mirror is applied last, after the mesh's and the model's own placement.
    const Matrix4 model =
        entry.ComputeModelMatrix({.auxChannels = group.auxChannels}) * Matrix4::Scale(mirror);
    std::vector<Matrix4> matrices;
    for (size_t mesh = 0; mesh < entry.GetMeshCount(); ++mesh) {
        matrices.push_back(entry.ComputeMeshMatrix(mesh, {}) * model);
    }
    return matrices;
}

}  // namespace

ObjectEmitter::ObjectEmitter(const InstanceSettings& settings, int group, ModelSource& models,
                             EmitterVertexCache& cache) {
    const GroupSettings& values = settings.groups[group];
    // One generator serves all emitters, so the order in which models are visited affects the
    // frames drawn from it.
    ReplicatorRandom random(values.bakedSeed);

    for (const std::shared_ptr<SceneModel>& emitter : settings.scene->models) {
        // Role and group are checked on the top model alone; its descendants come along whatever
        // theirs are.
        if (emitter->emitterRole != EmitterRole::Emitter || !emitter->renderGroups[group]) continue;

        std::vector<SceneModel*> subtree;
        emitter->CollectSubtree(subtree);
        for (SceneModel* model : subtree) {
            const ModelSettings shown =
                model->sourceType == SourceType::Sequence
                    ? models.GetSequenceFrame(*model, SelectSequenceFrame(values, *model, random))
                    : ModelSettings(*model);
            const GroupEntry entry{.model = model,
                                   .gpuModel = models.AcquireGpuModel(shown),
                                   .referenceGpuModel = models.AcquireGpuModel(*model)};
            if (!entry.HasGeometry()) continue;

            const auto load = [&] { return models.GetModelVertices(shown); };
            // The serial is that of the frame shown, so frames with different serials have
            // separate lists. The mirror is the top emitter's, for its whole subtree.
            surfaces_.push_back({cache.Get(entry.gpuModel->serial, load),
                                 PlaceMeshes(entry, values, GetFlipScale(*emitter))});
        }
    }
}

size_t ObjectEmitter::GetVertexCount() const {
    size_t count = 0;
    for (const Surface& surface : surfaces_) count += surface.vertices.size();
    return count;
}

std::vector<EmitterVertex> ObjectEmitter::GetEmitterVertices(size_t limit) const {
    std::vector<EmitterVertex> placed;
    placed.reserve(std::min(limit, GetVertexCount()));
    for (const auto& [vertices, matrices] : surfaces_) {
        for (const EmitterVertex& vertex : vertices) {
            // The limit cuts the last list short: lists of 100 and 50 with a limit of 120 give 100
            // and 20.
            if (placed.size() == limit) return placed;
            // A mesh index beyond the matrices falls back on the last one.
            const Matrix4& matrix = matrices[std::min<size_t>(vertex.mesh, matrices.size() - 1)];
            placed.push_back({matrix.TransformPoint(vertex.position),
                              matrix.TransformDirection(vertex.normal), vertex.mesh});
        }
    }
    return placed;
}

}  // namespace voxtrel
