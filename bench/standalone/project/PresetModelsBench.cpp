// Reading a project whose scene takes a preset of many models whose files are gone, beside a folder
// of many others: each missing file should cost about the same, whatever their number.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/presets/ModelPreset.h"
#include "foundation/scene/Scene.h"
#include "standalone/project/ModelProject.h"

namespace voxtrel::standalone {
namespace {

/// A preset of a folder of `count` models, none of whose files is anywhere, beside `count`
/// folders.
class GonePreset {
public:
    explicit GonePreset(int64_t count)
        : root_(std::filesystem::temp_directory_path() /
                fmt::format("gone-preset-{}-{}", count, getpid())) {
        for (int64_t i = 0; i < count; ++i) {
            std::filesystem::create_directories(root_ / fmt::format("beside {}", i));
        }
        Scene scene;
        auto folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
        scene.AttachModel(nullptr, folder);
        for (int64_t i = 0; i < count; ++i) {
            auto model = std::make_shared<SceneModel>(SourceType::ImportedFile);
            model->path = fmt::format("gone {}.obj", i);
            scene.AttachModel(folder.get(), model);
        }
        if (!SaveModelPreset(Path(), *folder, scene, {}, ThumbnailPlace::Last)) std::abort();
    }
    ~GonePreset() { std::filesystem::remove_all(root_); }

    std::string Path() const { return (root_ / "preset.vx3").string(); }

private:
    std::filesystem::path root_;
};

void ReadPresetOfGoneModels(benchmark::State& state) {
    const GonePreset preset(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ProjectForModel(preset.Path(), {64, 64}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadPresetOfGoneModels)
    ->Arg(1'000)
    ->Arg(2'000)
    ->Arg(4'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel::standalone
