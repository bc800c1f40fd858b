/*
 * Times the way from replicator settings to draw items. Each pass has ParticleBuilder fill the
 * particle lists, AssignModels match them with models, and DrawGroups send the results to a stub
 * that keeps only the last item. Settings, lists and vertex cache are made once, outside the timed
 * loop, so what they hold carries over between passes.
 */
#include <benchmark/benchmark.h>

#include "foundation/scene/Scene.h"
#include "host/replicator/particles/ParticleBuilder.h"
#include "host/replicator/setup/DrawGroups.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

/// Gives every model one mesh, and throws the draw items away.
struct OneMesh : ModelSource, DrawTarget {
    OneMesh() { geometry.meshes.resize(1); }

    GpuModel* AcquireGpuModel(const ModelSettings&) override { return &geometry; }
    std::vector<EmitterVertex> GetModelVertices(const ModelSettings&) override { return {}; }
    ModelSettings GetSequenceFrame(const ModelSettings& item, int32_t) override { return item; }

    // The returned reference is to the one stored item, so the next call overwrites what an
    // earlier caller still refers to.
    const DrawItem& AddDrawItem(DrawItem item) override { return last = std::move(item); }
    void BuildMirrorCopies(const DrawItem&, const Matrix4&, std::span<const AuxChannel>) override {}
    void RegisterReflectionSource(const SceneModel&, const Matrix4&) override {}

    GpuModel geometry{nullptr};
    DrawItem last;
};

/// From the settings to the draw items, for a sphere of copies that may be turning into a plane.
void Replicate(benchmark::State& state) {
    InstanceSettings settings;
    settings.scene = std::make_unique<Scene>();
    const auto model = std::make_shared<SceneModel>(SourceType::Parametric);
    model->meshes.push_back(std::make_unique<SceneMesh>(model.get()));
    model->renderGroups = {true, true};
    settings.scene->AttachModel(nullptr, model);

    settings.animationEnabled = state.range(1) != 0;
    settings.animation = 0.5f;
    settings.finishGroup = 1;
    settings.primaryOrder.mode = settings.dualOrder.mode = AnimationMode::Radial;
    settings.groups[0].enabled = true;
    settings.groups[0].particleCount = int32_t(state.range(0));
    settings.groups[0].replicatorShape = ReplicatorShape::Sphere;
    // Group 1 is given only a shape here. Group 0 alone is enabled and given a count.
    settings.groups[1].replicatorShape = ReplicatorShape::Plane;

    OneMesh world;
    ParticleLists particles;
    EmitterVertexCache cache;
    for (auto _ : state) {
        if (!ParticleBuilder{settings, particles, world, cache}.BuildParticles({})) break;
        DrawGroups(settings, AssignModels(settings, particles, world, UINT64_MAX), {}, world);
    }
    // Counts copies, not passes: 200 passes over 1000 copies are 200,000 items, so the rates of
    // both sizes compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Replicate)
    ->ArgNames({"copies", "engine"})
    ->ArgsProduct({{1000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel
