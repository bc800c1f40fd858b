/*
 * Times RebuildRows on the scene tree of an offscreen editor, once keeping the rows and once
 * recreating them. The scene is filled and the window shown before the loop, and stays unchanged
 * during it, so each turn rebuilds the same tree and then drains the events that the rebuild
 * caused.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "editor/context/panes/SceneTreePane.h"
#include "editor/window/ModelOptionsUI.h"
#include "platform/window/EventLoop.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel {
namespace {

// 50 folders plus 50 * 9 models make the 500 items.
constexpr int kFolders = 50, kModelsPerFolder = 9;

/// Keeps the window off the screen, and away from the user's own preferences.
std::string UseScratchFolder() {
    const std::string folder = std::filesystem::temp_directory_path() / "voxtrel_tree_bench/";
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VOXTREL_DATA_PATH", folder.c_str(), 1);
    setenv("VOXTREL_USER_PATH", folder.c_str(), 1);
    return folder;
}

void AddItems(Scene& scene) {
    for (int i = 0; i < kFolders; ++i) {
        const auto folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
        folder->expanded = true;
        scene.AttachModel(nullptr, folder);
        for (int j = 0; j < kModelsPerFolder; ++j) {
            const auto model = std::make_shared<SceneModel>(SourceType::Parametric);
            model->name = "Box Model";
            scene.AttachModel(folder.get(), model);
        }
    }
}

/// With the painting, and the freeing of deleted rows, that follow.
void Rebuild500Items(benchmark::State& state, bool recreateAll) {
    // Comes first because Qt reads its platform from the environment when the application starts;
    // the editor also needs the folder's path.
    const std::string folder = UseScratchFolder();
    Renderer device;
    VoxtrelRenderer renderer(device);
    ModelOptionsUI editor(nullptr, folder, renderer, /*checkMissingFiles=*/false);
    AddItems(editor.GetScene());
    editor.Show(true);
    // Builds the rows once untimed, so that the first timed turn of KeptRows already finds rows to
    // keep.
    editor.GetSceneTree().RebuildRows();
    for (auto _ : state) {
        editor.GetSceneTree().RebuildRows(recreateAll);
        platform::ProcessEvents();
    }
}
BENCHMARK_CAPTURE(Rebuild500Items, KeptRows, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rebuild500Items, NewRows, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel
