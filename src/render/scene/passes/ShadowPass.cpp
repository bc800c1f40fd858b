/*
 * Produces the shadows of the lights that FindCastingLights() picks, traced or drawn as maps from
 * the light. The lights keep the order of the request, and texture layers are numbered along that
 * order, so a light's place in the list decides where its shadow is stored. Drawing maps changes
 * the viewport, which is set back to the frame's size at the end.
 */
#include "render/scene/passes/ShadowPass.h"

#include <algorithm>

#include "render/scene/passes/SampleContext.h"

namespace voxtrel {
namespace {

/// Of the lights that the material programs take, in the order of their shadow ids.
std::vector<const SceneLight*> FindCastingLights(const RenderRequest& request) {
    std::vector<const SceneLight*> casting;
    int taken = 0;
    for (const SceneLight& light : request.lights) {
        if (light.kind == LightKind::Ambient) continue;
        // Lights that cast no shadow use up places too, but ambient ones do not.
        if (++taken > kMaxShaderLights) break;
        if (light.castsShadows) casting.push_back(&light);
    }
    return casting;
}

// A light's view, unlike the camera's and a cube face's, does not mirror the world.
void RenderShadowMap(const SampleContext& sample, const SceneLight& light, int32_t layer) {
    if (!sample.renderer.startShadowPass(layer)) return;
    sample.manager.SetPass(MaterialPass::ShadowMap);
    sample.SetCamera({light.view, light.projection, light.position});
    sample.Draw({.invertedWinding = !sample.request.shadow.useBackfaces});
}

void RenderCubeShadowMap(const SampleContext& sample, const SceneLight& light, int32_t cube,
                         int32_t cubeCount) {
    sample.renderer.startCubeShadowPass(cubeCount);
    sample.manager.SetPass(MaterialPass::CubeShadowMap);
    // The view is the identity because one draw serves all the cube faces. Their own views go into
    // cubeViewMatrix, and must be there before Draw().
    sample.SetCamera({Matrix4(), light.projection, light.position});
    for (int face = 0; face < kCubeFaceCount; ++face) {
        sample.manager.shaderState.cubeViewMatrix[face] = CubeFaceView(face, light.position);
    }
    // A cube face mirrors the world, so the condition is the reverse of the one in
    // RenderShadowMap().
    sample.Draw({.invertedWinding = sample.request.shadow.useBackfaces});
    sample.renderer.storeCubeShadow(cube);
}

}  // namespace

void RenderShadowPass(const SampleContext& sample) {
    const ShadowBlock& shadow = sample.request.shadow;
    const std::vector<const SceneLight*> lights = FindCastingLights(sample.request);

    if (shadow.enabled && shadow.rayTraced && !sample.list.entries.empty()) {
        int32_t layer = 0;
        for (const SceneLight* light : lights)
            sample.renderer.RenderRaytraceShadow(layer++, *light);
    }

    const bool needsMaps =
        (shadow.enabled && !shadow.rayTraced) || sample.request.subsurface.enabled;
    const int32_t mapSize = sample.renderer.GetTargets().config.shadowMapSize;
    if (!needsMaps || mapSize <= 0) return;

    SetViewport({mapSize, mapSize});
    const auto isPoint = [](const SceneLight* light) { return light->kind == LightKind::Point; };
    const auto cubeCount = int32_t(std::ranges::count_if(lights, isPoint));
    // Point lights and the others are numbered apart. For a list of other, point, other, the maps
    // go to layer 0, cube 0 and layer 1, where traced shadows take layers 0, 1 and 2.
    int32_t layer = 0;
    int32_t cube = 0;
    for (const SceneLight* light : lights) {
        if (isPoint(light)) {
            RenderCubeShadowMap(sample, *light, cube++, cubeCount);
        } else {
            RenderShadowMap(sample, *light, layer++);
        }
    }
    SetViewport(sample.FrameSize());
}

}  // namespace voxtrel
