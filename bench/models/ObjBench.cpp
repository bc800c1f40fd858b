#include <benchmark/benchmark.h>
#include <fmt/os.h>
#include <sys/resource.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "geometry/ModelData.h"
#include "models/obj/ModelObj.h"

namespace voxtrel {
namespace {

constexpr int kCellsPerSide = 707;  // A million triangles, in about 100 MB.

/// A landscape with texture coordinates and normals, in a file that lives as long as the object.
struct TerrainFile {
    TerrainFile() {
        constexpr int kRow = kCellsPerSide + 1;
        fmt::ostream file = fmt::output_file(path);
        for (int i = 0; i < kRow * kRow; ++i) {
            const float u = float(i % kRow) / kCellsPerSide, v = float(i / kRow) / kCellsPerSide;
            const float height = std::sin(20 * u) * std::sin(20 * v);
            file.print("v {:f} {:f} {:f}\nvt {:f} {:f}\nvn {:f} {:f} {:f}\n", 100 * u, height,
                       100 * v, u, v, 0.2f * height, 0.96f, -0.2f * height);
        }
        constexpr std::string_view kFace = "f {0}/{0}/{0} {1}/{1}/{1} {2}/{2}/{2}\n";
        for (int cell = 0; cell < kCellsPerSide * kCellsPerSide; ++cell) {
            const int corner = cell / kCellsPerSide * kRow + cell % kCellsPerSide + 1;
            file.print(kFace, corner, corner + kRow, corner + 1);
            file.print(kFace, corner + 1, corner + kRow, corner + kRow + 1);
        }
    }
    ~TerrainFile() { std::filesystem::remove(path); }

    const std::string path =
        std::filesystem::temp_directory_path() / fmt::format("terrain-{}.obj", getpid());
};

/// The peak memory is the process's, so it is that of one reader only when that runs alone.
void OnTerrain(benchmark::State& state, bool (*read)(const std::string& path)) {
    static const TerrainFile file;
    for (auto _ : state) {
        if (!read(file.path)) state.SkipWithError("The file was not read");
    }

    const double size = std::filesystem::file_size(file.path);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["peak_memory/file_size"] = usage.ru_maxrss * 1024.0 / size;
}

void ReadObj(benchmark::State& state) {
    OnTerrain(state, [](const std::string& path) { return ModelObj().Load(path, true, true); });
}
BENCHMARK(ReadObj)->Unit(benchmark::kMillisecond)->MinTime(2);

void ReadObjWithTinyObjLoader(benchmark::State& state) {
    OnTerrain(state, [](const auto& path) { return tinyobj::ObjReader().ParseFromFile(path); });
}
BENCHMARK(ReadObjWithTinyObjLoader)->Unit(benchmark::kMillisecond)->MinTime(2);

/// All that a first load does: reading, finishing, and making the record for the disk cache.
void ImportObj(benchmark::State& state) {
    OnTerrain(state, [](const std::string& path) {
        ModelObj reader;
        return reader.Load(path, true, true) &&
               !ModelData::BuildFromFileModel(reader).Serialize().empty();
    });
}
BENCHMARK(ImportObj)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace voxtrel
