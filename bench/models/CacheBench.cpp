// Finding a model in the disk cache once it is there, as each process does for each model file of
// its scene: the record has to be judged against every file that made it, and read.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/CacheFile.h"
#include "foundation/scene/ModelSettings.h"
#include "models/LibraryPaths.h"
#include "models/ModelLoader.h"

namespace voxtrel {
namespace {

/// A library of one small textured model, its material library beside it, and a data folder for
/// the cache, which live as long as the object.
class CachedModel {
public:
    CachedModel()
        : root_(std::filesystem::temp_directory_path() / fmt::format("cached-{}", getpid())) {
        std::filesystem::create_directories(root_ / "library" / "Models" / "Table");
        setenv("VOXTREL_DATA_PATH", (root_ / "data").c_str(), 1);
        std::ofstream(root_ / "library" / "Models" / "Table" / "table.obj")
            << "mtllib table.mtl\nusemtl Wood\nv 0 0 0\nv 4 0 0\nv 4 2 0\nv 0 2 0\n"
               "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n";
        std::ofstream(root_ / "library" / "Models" / "Table" / "table.mtl")
            << "newmtl Wood\nKd 0.5 0.25 0.125\nmap_Kd wood.png\n";
        library.SetRoot((root_ / "library").string());
        item.path = "Models/Table/table.obj";
    }
    ~CachedModel() {
        GlobalModelCache().Close();
        std::filesystem::remove_all(root_);
    }

    LibraryPaths library;
    ModelSettings item{SourceType::LibraryFile};

private:
    std::filesystem::path root_;
};

void FindCachedModel(benchmark::State& state) {
    const CachedModel cached;
    const ModelLoader loader(cached.library);
    ModelData model;
    if (!loader.LoadModel(cached.item, model)) state.SkipWithError("The model was not read");
    for (auto _ : state) {
        if (!loader.FindCachedModel(cached.item)) state.SkipWithError("The record was not kept");
    }
}
BENCHMARK(FindCachedModel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace voxtrel
