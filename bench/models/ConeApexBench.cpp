// A cone whose every side meets at the apex, loaded as the program loads it: with the normals that
// the file gives, or, where it gives none, with automatic normals smoothed across the apex. Both
// should take time in proportion to the sides.

#include <benchmark/benchmark.h>
#include <fmt/os.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "geometry/ModelData.h"
#include "geometry/ModelTools.h"
#include "models/obj/ModelObj.h"

namespace voxtrel {
namespace {

constexpr float kThresholdDegrees = 35;

/// A file that lives as long as the object.
struct ConeFile {
    ConeFile(int sides, bool withNormals)
        : path(std::filesystem::temp_directory_path() /
               fmt::format("cone-{}-{}-{}.obj", sides, withNormals, getpid())) {
        fmt::ostream file = fmt::output_file(path);
        file.print("v 0 1 0\n");
        for (int i = 0; i < sides; ++i) {
            const double angle = 2 * std::numbers::pi * i / sides;
            file.print("v {:f} 0 {:f}\n", std::cos(angle), std::sin(angle));
            if (withNormals) file.print("vn {:f} 0.7071 {:f}\n", std::cos(angle), std::sin(angle));
        }
        for (int i = 0; i < sides; ++i) {
            const int a = i + 2, b = (i + 1) % sides + 2;
            if (withNormals) {
                file.print("f 1//{} {}//{} {}//{}\n", a - 1, a, a - 1, b, b - 1);
            } else {
                file.print("f 1 {} {}\n", a, b);
            }
        }
    }
    ~ConeFile() { std::filesystem::remove(path); }

    const std::string path;
};

void LoadCone(benchmark::State& state, bool withNormals) {
    const auto sides = static_cast<int>(state.range(0));
    const ConeFile file(sides, withNormals);
    for (auto _ : state) {
        ModelObj reader;
        if (!reader.Load(file.path, true, true)) state.SkipWithError("The file was not read");
        ModelData model = ModelData::BuildFromFileModel(reader);
        if (!withNormals) {
            for (const ModelMaterialGroup& group : model.meshes.at(0).groups) {
                ModelTools::computeAutoNormals(model.vertices, group.triangles, model.boundsMin,
                                               model.boundsMax, kThresholdDegrees);
            }
        }
        benchmark::DoNotOptimize(model.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * sides);
}

BENCHMARK_CAPTURE(LoadCone, normals_given, true)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCone, automatic_normals, false)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel
