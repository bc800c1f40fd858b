#include <benchmark/benchmark.h>
#include <fmt/os.h>
#include <sys/resource.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>

#include "geometry/ModelData.h"
#include "models/obj/ModelObj.h"

namespace voxtrel {
namespace {

constexpr int kCellsPerSide = 707;  // A million triangles, in about 100 MB.
constexpr int kRow = kCellsPerSide + 1;

/// How the cells of a landscape are cut into faces.
enum class Cells {
    Triangles,  ///< Two each.
    Quads,      ///< One each, bent along the hills, as in most scanned or sculpted shapes.
    /// Of each square of four cells, three make an L, which is not convex and whose fan from its
    /// first corner would fold over, and the fourth a quad.
    Ells,
};

void PrintFace(fmt::ostream& file, std::initializer_list<int> corners) {
    file.print("f");
    for (const int corner : corners) file.print(" {0}/{0}/{0}", corner);
    file.print("\n");
}

/// The faces of the cell whose first corner is `corner`, all wound alike.
void PrintCell(fmt::ostream& file, Cells cells, int cell, int corner) {
    switch (cells) {
        case Cells::Triangles:
            PrintFace(file, {corner, corner + kRow, corner + 1});
            PrintFace(file, {corner + 1, corner + kRow, corner + kRow + 1});
            break;
        case Cells::Quads:
            PrintFace(file, {corner, corner + kRow, corner + kRow + 1, corner + 1});
            break;
        case Cells::Ells: {
            const int column = cell % kCellsPerSide, row = cell / kCellsPerSide;
            if (column % 2 == 1 || row % 2 == 1 || column + 1 == kCellsPerSide ||
                row + 1 == kCellsPerSide) {
                break;
            }
            const auto at = [corner](int across, int down) {
                return corner + down * kRow + across;
            };
            PrintFace(file, {at(2, 0), at(0, 0), at(0, 2), at(1, 2), at(1, 1), at(2, 1)});
            PrintFace(file, {at(1, 1), at(1, 2), at(2, 2), at(2, 1)});
            break;
        }
    }
}

/// A landscape with texture coordinates and normals, in a file that lives as long as the object.
struct TerrainFile {
    explicit TerrainFile(Cells cells)
        : path(std::filesystem::temp_directory_path() /
               fmt::format("terrain-{}-{}.obj", int(cells), getpid())) {
        fmt::ostream file = fmt::output_file(path);
        for (int i = 0; i < kRow * kRow; ++i) {
            const float u = float(i % kRow) / kCellsPerSide, v = float(i / kRow) / kCellsPerSide;
            const float height = std::sin(20 * u) * std::sin(20 * v);
            file.print("v {:f} {:f} {:f}\nvt {:f} {:f}\nvn {:f} {:f} {:f}\n", 100 * u, height,
                       100 * v, u, v, 0.2f * height, 0.96f, -0.2f * height);
        }
        for (int cell = 0; cell < kCellsPerSide * kCellsPerSide; ++cell) {
            PrintCell(file, cells, cell, cell / kCellsPerSide * kRow + cell % kCellsPerSide + 1);
        }
    }
    ~TerrainFile() { std::filesystem::remove(path); }

    const std::string path;
};

/// Made on first use and kept for the run.
const TerrainFile& Terrain(Cells cells) {
    switch (cells) {
        case Cells::Quads: {
            static const TerrainFile quads(Cells::Quads);
            return quads;
        }
        case Cells::Ells: {
            static const TerrainFile ells(Cells::Ells);
            return ells;
        }
        default: {
            static const TerrainFile triangles(Cells::Triangles);
            return triangles;
        }
    }
}

/// The peak memory is the process's, so it is that of one reader only when that runs alone.
void OnTerrain(benchmark::State& state, bool (*read)(const std::string& path),
               Cells cells = Cells::Triangles) {
    const TerrainFile& file = Terrain(cells);
    for (auto _ : state) {
        if (!read(file.path)) state.SkipWithError("The file was not read");
    }

    const double size = std::filesystem::file_size(file.path);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["peak_memory/file_size"] = usage.ru_maxrss * 1024.0 / size;
}

bool ReadWithModelObj(const std::string& path) {
    return ModelObj().Load(path, true, true);
}

void ReadObj(benchmark::State& state) {
    OnTerrain(state, ReadWithModelObj);
}
BENCHMARK(ReadObj)->Unit(benchmark::kMillisecond)->MinTime(2);

/// Half a million quads, which are convex, and their fans.
void ReadQuadObj(benchmark::State& state) {
    OnTerrain(state, ReadWithModelObj, Cells::Quads);
}
BENCHMARK(ReadQuadObj)->Unit(benchmark::kMillisecond)->MinTime(2);

/// 124,609 faces that are not convex, among as many quads.
void ReadConcaveObj(benchmark::State& state) {
    OnTerrain(state, ReadWithModelObj, Cells::Ells);
}
BENCHMARK(ReadConcaveObj)->Unit(benchmark::kMillisecond)->MinTime(2);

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
