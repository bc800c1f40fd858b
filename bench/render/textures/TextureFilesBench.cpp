// A frame's textures beside a large folder: half named with the wrong case, half gone. Each should
// cost about the same whatever their number, since the folder is listed once for all of them.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/images/PngFile.h"
#include "render/core/Renderer.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

constexpr int kOtherFiles = 20'000;

/// `count` texture names in a folder of many other files.
class TextureFolder {
public:
    explicit TextureFolder(int64_t count)
        : root_(std::filesystem::temp_directory_path() /
                fmt::format("textures-{}-{}", count, getpid())) {
        std::filesystem::create_directories(root_);
        for (int i = 0; i < kOtherFiles; ++i) std::ofstream(root_ / fmt::format("other {}.txt", i));
        const std::vector<uint8_t> png = EncodePng(Bitmap(2, 2));
        for (int64_t i = 0; i < count; ++i) {
            if (i % 2 == 0) {
                std::ofstream(root_ / fmt::format("tex {}.png", i), std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
                names.push_back((root_ / fmt::format("TEX {}.PNG", i)).string());
            } else {
                names.push_back((root_ / fmt::format("gone {}.png", i)).string());
            }
        }
    }
    ~TextureFolder() { std::filesystem::remove_all(root_); }

    std::vector<std::string> names;

private:
    std::filesystem::path root_;
};

/// One frame's requests, as the renderer makes them: a new texture each, released at the end.
void LoadTexturesBesideAFolder(benchmark::State& state) {
    Renderer renderer;
    if (renderer.InitGL() != StartupResult::Ready) return state.SkipWithError("No OpenGL");
    TextureManager& textures = renderer.GetTextureManager();
    const TextureFolder folder(state.range(0));
    for (auto _ : state) {
        std::vector<TextureCacheEntry*> loaded;
        for (const std::string& name : folder.names) {
            loaded.push_back(textures.GetTexture(name, kTextureDraft));
        }
        textures.EndFrame();
        for (TextureCacheEntry*& entry : loaded) textures.ReleaseTexture(entry);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadTexturesBesideAFolder)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel
