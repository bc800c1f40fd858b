// Prints, as JSON, what the scene of a project's first effect holds: the tree of models with their
// places and materials, and each material with its colour and texture files. The walk-through
// reads it to check what Scene Setup saved.
//
//     walkthrough_scene PROJECT.json

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>

#include "foundation/scene/Scene.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel {
namespace {

using nlohmann::json;

json Triple(const Float3& value) {
    return json::array({value.x, value.y, value.z});
}

json Describe(const SceneMaterial& material) {
    json textures = json::array();
    for (const TextureChannel& channel : material.channels) {
        if (!channel.path.empty()) textures.push_back(channel.path);
    }
    // A physical material keeps colours and amounts of its own.
    const bool physical = material.shaderType == ShaderType::Physical;
    const Color8& color = physical ? material.physical.diffuseColor : material.diffuseColor;
    return {{"name", material.name},
            {"color", json::array({color.r, color.g, color.b})},
            {"diffuse", physical ? material.physical.diffuse : material.diffuse},
            {"textures", textures}};
}

json Describe(const SceneModel& model) {
    json materials = json::array();
    for (const MaterialSlot& slot : model.materialSlots) {
        materials.push_back(slot.material ? json(slot.material->name) : json());
    }
    json children = json::array();
    for (const auto& child : model.children) children.push_back(Describe(*child));
    return {{"name", model.name},     {"type", static_cast<int>(model.sourceType)},
            {"path", model.path},     {"position", Triple(model.position)},
            {"materials", materials}, {"children", children}};
}

int Summarise(const char* path) {
    const standalone::Project project = standalone::LoadProject(path);
    for (const standalone::Layer& layer : project.layers) {
        for (const standalone::Effect& effect : layer.effects) {
            Scene scene;
            scene.Load(effect.scene);
            json summary = {{"models", json::array()}, {"materials", json::array()}};
            for (const auto& model : scene.models) summary["models"].push_back(Describe(*model));
            for (const auto& material : scene.materials) {
                summary["materials"].push_back(Describe(*material));
            }
            std::puts(summary.dump(1).c_str());
            return 0;
        }
    }
    std::fputs("the project has no effect\n", stderr);
    return 1;
}

}  // namespace
}  // namespace voxtrel

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: walkthrough_scene PROJECT.json\n", stderr);
        return 2;
    }
    try {
        return voxtrel::Summarise(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
