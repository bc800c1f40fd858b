#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>

#include "geometry/ModelTools.h"
#include "geometry/primitives/ParametricModel.h"

namespace voxtrel {
namespace {

/// A model is built once, so its working buffers come fresh from the system at any size. Left to
/// itself, glibc keeps the freed buffers of a small mesh for the next turn of the loop but hands
/// those of a large one back, and the comparison of sizes would measure that instead.
constexpr int kFreshBuffersFrom = 128 * 1024;
[[maybe_unused]] const bool kFreshBuffers =
    mallopt(M_MMAP_THRESHOLD, kFreshBuffersFrom) && mallopt(M_TRIM_THRESHOLD, kFreshBuffersFrom);

/// A rolling landscape of about `triangleCount` triangles that share no vertices.
ModelData Terrain(int64_t triangleCount) {
    const int side = static_cast<int>(std::lround(std::sqrt(triangleCount / 2.0)));
    ModelData model;
    TriangleList& triangles = model.meshes.emplace_back().groups.emplace_back().triangles;
    const auto corner = [&](int i, int j) {
        const Float2 uv = Float2(i, j) / side;
        const float height = 0.05f * std::sin(20 * uv.x) * std::sin(20 * uv.y);
        model.vertices.push_back({{uv.x - 0.5f, uv.y - 0.5f, height}, uv, {0, 0, 1}});
        return static_cast<int32_t>(model.vertices.size() - 1);
    };
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            triangles.push_back({corner(i, j), corner(i + 1, j), corner(i + 1, j + 1)});
            triangles.push_back({corner(i, j), corner(i + 1, j + 1), corner(i, j + 1)});
        }
    }
    model.Normalize();
    return model;
}

void OnFreshTerrain(benchmark::State& state, void (*work)(ModelData&, TriangleList&)) {
    const ModelData terrain = Terrain(state.range(0));
    ModelData model;
    for (auto _ : state) {
        state.PauseTiming();
        model = terrain;
        state.ResumeTiming();
        work(model, model.meshes[0].groups[0].triangles);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void NormalsWeldingTangents(benchmark::State& state) {
    OnFreshTerrain(state, [](ModelData& model, TriangleList& triangles) {
        ModelTools::computeAutoNormals(model.vertices, triangles, model.boundsMin, model.boundsMax,
                                       35);
        ModelTools::optimizeMesh(model.vertices, triangles);
        model.ComputeTangents();
    });
}
BENCHMARK(NormalsWeldingTangents)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void TJunctions(benchmark::State& state) {
    OnFreshTerrain(state, [](ModelData& model, TriangleList& triangles) {
        ModelTools::splitTJunctions(model.vertices, triangles);
    });
}
BENCHMARK(TJunctions)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void DensestSphere(benchmark::State& state) {
    for (auto _ : state) {
        ModelData model;
        BuildParametricModel(model, {.kind = ParametricKind::Sphere, .sphere{.segments = 200}});
    }
}
BENCHMARK(DensestSphere)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel
