/*
 * Wraps geometry in a model with one unlit material per source material, which Paint can recolour
 * later. Build takes the data over, so the constructor reads mesh and material lists from gpuModel
 * afterwards.
 */
#include "render/scene/overlays/HelperModel.h"

namespace voxtrel {
namespace {

// Needs components from 0 to 1 and drops the fraction: 0.93 * 255 is 237.15 and gives 237.
Color8 ToBytes(Float3 color) {
    return {uint8_t(color.x * 255), uint8_t(color.y * 255), uint8_t(color.z * 255)};
}

}  // namespace

std::shared_ptr<SceneMaterial> MakeUnlitMaterial(std::string name, Color8 color, float opacity) {
    auto material = std::make_shared<SceneMaterial>();
    material->name = std::move(name);
    material->shaderType = ShaderType::Standard;
    material->diffuse = material->specular = material->ambient = 0;
    material->diffuseColor = material->illumination.color = color;
    material->illumination.intensity = 1;
    material->forceOpacity = opacity;
    material->drawBackfaces = true;
    material->aoMode = MaterialAoMode::Ignore;
    material->receiveShadow = false;
    return material;
}

HelperModel::HelperModel(ModelData data, Renderer& renderer) : gpuModel(&renderer) {
    gpuModel.Build(std::move(data));
    model.alignment = Alignment::FromModel;
    model.meshEnabled.assign(gpuModel.meshes.size(), true);
    for (const ModelMaterial& source : gpuModel.materials) {
        materials.push_back(
            MakeUnlitMaterial(source.name, ToBytes(source.diffuseColor), source.opacity));
        // The slot shares its pointer with `materials`, so Paint reaches the model too.
        model.materialSlots.push_back({materials.back()});
    }
}

void HelperModel::Paint(size_t material, Color8 color, float opacity) {
    SceneMaterial& painted = *materials[material];
    // Compares before the new values are stored; |= keeps a change noted earlier.
    painted.changed |= painted.illumination.color != color || painted.forceOpacity != opacity;
    painted.diffuseColor = painted.illumination.color = color;
    painted.forceOpacity = opacity;
}

}  // namespace voxtrel
