// Relinking the models of one preset whose files are gone, beside a folder of many others and below
// a library root of many files: each missing file should cost about the same, whatever their
// number. (The library's folders are each asked for each missing file, so that one added since the
// last scan is found: they are few here.)

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/scene/SceneModel.h"
#include "models/LibraryPaths.h"

namespace voxtrel {
namespace {

/// A library of a few folders and `count` files, the preset's folder holding `count` folders, and
/// the preset's `count` models, none of whose files is anywhere.
class GoneModels {
public:
    static constexpr int64_t kLibraryFolders = 10;

    explicit GoneModels(int64_t count)
        : root_(std::filesystem::temp_directory_path() /
                fmt::format("relink-{}-{}", count, getpid())) {
        for (int64_t i = 0; i < kLibraryFolders; ++i) {
            std::filesystem::create_directories(root_ / "library" / fmt::format("folder {}", i));
        }
        for (int64_t i = 0; i < count; ++i) {
            std::filesystem::create_directories(root_ / "presets" / fmt::format("beside {}", i));
            std::ofstream(root_ / "library" / fmt::format("kept {}.obj", i));
        }
        library.SetRoot((root_ / "library").string());
        for (int64_t i = 0; i < count; ++i) {
            SceneModel& model = models.emplace_back(SourceType::ImportedFile);
            model.path = fmt::format("gone {}.obj", i);
        }
    }
    ~GoneModels() { std::filesystem::remove_all(root_); }

    std::string PresetPath() const { return (root_ / "presets" / "preset.vx3").string(); }

    LibraryPaths library;
    std::vector<SceneModel> models;

private:
    std::filesystem::path root_;
};

void RelinkGoneModels(benchmark::State& state) {
    GoneModels gone(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SceneModel> models = gone.models;
        gone.library.ForgetRelinks();
        state.ResumeTiming();
        ReferencedFiles referenced(gone.PresetPath());
        for (SceneModel& model : models) {
            benchmark::DoNotOptimize(gone.library.RelinkModelFiles(model, &referenced));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RelinkGoneModels)->Arg(1'000)->Arg(2'000)->Arg(4'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel
