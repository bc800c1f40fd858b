/*
 * Tries each input both as a model preset and as a material preset, since the seeds are one of
 * each, saved from the same seed scene.
 */
#include "Fuzzer.h"
#include "SeedScene.h"
#include "foundation/files/Files.h"
#include "foundation/presets/ModelPreset.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    const Scene scene = MakeSeedScene();
    const Bitmap thumbnail(2, 2);
    const std::string model = ScratchPath("seed.vx3"), material = ScratchPath("seed.vxmf");
    if (!SaveModelPreset(model, *scene.models[0], scene, thumbnail, ThumbnailPlace::First) ||
        !scene.materials[0]->SavePreset(material, thumbnail.pixels)) {
        // If either preset cannot be saved, there are no seeds at all.
        return {};
    }
    return {*ReadFile(model), *ReadFile(material)};
}

void FuzzOne(ByteView input) {
    ReadModelPreset(input);
    SceneMaterial().ReadPreset(input);
    SceneMaterial::IsIntactPreset(input);
}

}  // namespace voxtrel::fuzz
