#pragma once

#include <memory>
#include <vector>

#include "foundation/scene/SceneModel.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {

/// A material that shows one colour, whatever the light, from both sides.
std::shared_ptr<SceneMaterial> MakeUnlitMaterial(std::string name, Color8 color, float opacity = 1);

/// A model of the renderer's own, which belongs to no scene. It has an unlit material for each of
/// the geometry's, and is created and destroyed on the thread that holds the renderer.
class HelperModel {
public:
    HelperModel(ModelData data, Renderer& renderer);

    /// Gives one of the materials another colour.
    void Paint(size_t material, Color8 color, float opacity);

    SceneModel model{SourceType::LibraryFile};
    std::vector<std::shared_ptr<SceneMaterial>> materials;
    GpuModel gpuModel;
};

}  // namespace voxtrel
