// What the material browser's look at a material costs, every two seconds for each one of the
// scene: the stamps of its texture files alone, and the key of its settings, paths and stamps.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/library/catalog/MaterialThumbnailCache.h"
#include "foundation/scene/SceneMaterial.h"
#include "models/SideFiles.h"

namespace voxtrel {
namespace {

/// A material with a texture in every channel, each a file that is there.
struct TexturedMaterial {
    TexturedMaterial() {
        std::filesystem::create_directories(folder);
        for (size_t i = 0; i < material.channels.size(); ++i) {
            TextureChannel& channel = material.channels[i];
            channel.path = folder + "/map" + std::to_string(i) + ".png";
            channel.enabled = true;
            std::ofstream(channel.path) << "pixels";
        }
    }
    ~TexturedMaterial() { std::filesystem::remove_all(folder); }

    const std::string folder =
        std::filesystem::temp_directory_path().string() + "/voxtrel-material-key-bench";
    SceneMaterial material;
};

void BM_StampsOfTextureFiles(benchmark::State& state) {
    const TexturedMaterial textured;
    const MaterialKey shown = ComputeMaterialKey(textured.material);
    for (auto _ : state) benchmark::DoNotOptimize(AreUnchanged(shown.files));
}
BENCHMARK(BM_StampsOfTextureFiles);

void BM_KeyOfMaterial(benchmark::State& state) {
    const TexturedMaterial textured;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeMaterialKey(textured.material).digest);
}
BENCHMARK(BM_KeyOfMaterial);

}  // namespace
}  // namespace voxtrel
