// Automatic normals where every face meets at one point, by how the faces' normals lie: all alike
// (a disc), in two tight clusters either side of the crease, or anywhere at random; and the
// neighbours of those: many points of a few hundred faces each, and thresholds of 0 and 90
// degrees. Each should take time in proportion to the faces.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include "geometry/MeshMath.h"
#include "geometry/ModelData.h"
#include "geometry/ModelTools.h"

namespace voxtrel {
namespace {

constexpr float kThresholdDegrees = 35;

/// How far the normals of one cluster stray from its axis: so little that faces from the two
/// meet within rounding of the threshold, or by a degree or so.
constexpr float kTightSpreadDegrees = 0.001f;
constexpr float kLooseSpreadDegrees = 1;

/// A triangle with vertices of its own at `apex`, facing `normal`.
void AddFacing(ModelData& model, Float3 normal, Float3 apex = Float3(0)) {
    const Float3 helper = std::abs(normal.x) < 0.9f ? Float3(1, 0, 0) : Float3(0, 1, 0);
    const Float3 u = Normalized(Cross(normal, helper));
    const Float3 v = Cross(normal, u);
    const auto first = static_cast<int32_t>(model.vertices.size());
    for (Float3 p : {apex, apex + u, apex + v}) model.vertices.push_back({.position = p});
    model.meshes[0].groups[0].triangles.push_back({first, first + 1, first + 2});
}

/// `count` faces round the origin, the normal of face i given by `facing(i)`.
template <class Facing>
ModelData Around(int64_t count, Facing facing) {
    ModelData model;
    model.meshes.emplace_back().groups.emplace_back();
    for (int64_t i = 0; i < count; ++i) AddFacing(model, facing(i));
    model.Normalize();
    return model;
}

ModelData Disc(int64_t count) {
    return Around(count, [](int64_t) { return Float3(0, 0, 1); });
}

/// Half the faces about one axis, half about another at the threshold's angle from it.
template <float kSpreadDegrees>
ModelData Clusters(int64_t count) {
    std::mt19937 random(11);
    std::normal_distribution<float> gauss(0, kSpreadDegrees * kDegreesToRadians);
    const float apart = kThresholdDegrees * kDegreesToRadians;
    return Around(count, [&](int64_t i) {
        const float angle = (i % 2 == 0 ? 0 : apart) + gauss(random);
        const float turn = gauss(random);
        return Normalized(Float3(std::sin(angle), std::sin(turn), std::cos(angle)));
    });
}

/// Tight clusters as above, in fans of `kFanSize` faces round points of their own.
template <int64_t kFanSize>
ModelData FansOfClusters(int64_t count) {
    std::mt19937 random(17);
    std::normal_distribution<float> gauss(0, kTightSpreadDegrees * kDegreesToRadians);
    const float apart = kThresholdDegrees * kDegreesToRadians;
    ModelData model;
    model.meshes.emplace_back().groups.emplace_back();
    for (int64_t i = 0; i < count; ++i) {
        const float angle = (i % 2 == 0 ? 0 : apart) + gauss(random);
        const float turn = gauss(random);
        const Float3 apex(float(i / kFanSize) * 4, 0, 0);
        AddFacing(model, Normalized(Float3(std::sin(angle), std::sin(turn), std::cos(angle))),
                  apex);
    }
    model.Normalize();
    return model;
}

ModelData Scattered(int64_t count) {
    std::mt19937 random(13);
    std::normal_distribution<float> gauss;
    return Around(count, [&](int64_t) {
        Float3 normal;
        while (Length(normal) < 1e-3f) normal = {gauss(random), gauss(random), gauss(random)};
        return Normalized(normal);
    });
}

void Normals(benchmark::State& state, ModelData (*shape)(int64_t),
             float threshold = kThresholdDegrees) {
    const ModelData built = shape(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ModelData model = built;
        state.ResumeTiming();
        ModelTools::computeAutoNormals(model.vertices, model.meshes[0].groups[0].triangles,
                                       model.boundsMin, model.boundsMax, threshold);
        benchmark::DoNotOptimize(model.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Doubling counts, so that time in proportion shows as a doubling too.
void Doublings(benchmark::internal::Benchmark* bench, int64_t most) {
    for (int64_t count = 10'000; count <= most; count *= 2) bench->Arg(count);
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Normals, disc, Disc)->Apply([](auto* bench) { Doublings(bench, 640'000); });
BENCHMARK_CAPTURE(Normals, tight_clusters_across_the_crease, Clusters<kTightSpreadDegrees>)
    ->Apply([](auto* bench) { Doublings(bench, 640'000); });
BENCHMARK_CAPTURE(Normals, loose_clusters_across_the_crease, Clusters<kLooseSpreadDegrees>)
    ->Apply([](auto* bench) { Doublings(bench, 640'000); });
BENCHMARK_CAPTURE(Normals, scattered, Scattered)->Apply([](auto* bench) {
    Doublings(bench, 1'280'000);
});

BENCHMARK_CAPTURE(Normals, fans_of_300, FansOfClusters<300>)->Apply([](auto* bench) {
    Doublings(bench, 640'000);
});
BENCHMARK_CAPTURE(Normals, scattered_at_90, Scattered, 90.0f)->Apply([](auto* bench) {
    Doublings(bench, 320'000);
});
BENCHMARK_CAPTURE(Normals, tight_at_0, Clusters<kTightSpreadDegrees>, 0.0f)->Apply([](auto* bench) {
    Doublings(bench, 320'000);
});

}  // namespace
}  // namespace voxtrel
