/*
 * Times whole frames of a thousand spheres drawn into a buffer in memory, once without shadows and
 * once with them. MakeRequest fixes the camera, the settings and the light, and AddSpheres adds a
 * grid of draw items that share one model and one GPU model. ThousandSpheres starts the renderer
 * before the scene that is built on it, then draws one untimed frame ahead of the timed ones.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/scene/SceneModel.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpheresPerSide = 10;
constexpr float kCameraDistance = 1800;

/// With the effect's default settings, and one spot light.
RenderRequest MakeRequest(bool shadows) {
    RenderRequest request;
    request.camera.eyePosition = {0, 0, -kCameraDistance};
    request.camera.view =
        Matrix4::Translation({0, 0, kCameraDistance}) * Matrix4::Scale({1, 1, -1});
    // The cast keeps the ratio at 0.5625; 720 / 1280 in integers would be 0.
    request.camera.projection.SetPerspective(0.35f, float(kHeight) / kWidth, 10, 10000);
    request.gamma = request.textureGamma = 2.2f;
    request.multisampleCount = 8;
    request.supersampling = 1;
    request.outputPass = OutputPass::Composite;
    request.passMixer = {1, 1, 1, 1, 1, 1, 1, 1};
    // Only this flag differs between the two runs: the light below has castsShadows set in both.
    request.shadow = {.enabled = shadows,
                      .mapSize = 1024,
                      .samples = 6,
                      .blurRadius = 1,
                      .blurScale = 1,
                      .blurBias = 1,
                      .gamma = 1,
                      .depthBias = -0.3f,
                      .shadowDepth = 50,
                      .shadowMapLightCount = 1,
                      .jitter = 1};

    SceneLight light{.kind = LightKind::Spot,
                     .color = Float3(1),
                     .position{-900, -1200, -1200},
                     .castsShadows = true,
                     .coneAngle = 60};
    // Aims the light at the origin, which is the middle of the grid. The shadow matrices are
    // computed from the light itself, so its position, direction and angle are set before them.
    light.direction = Normalized(-light.position);
    light.view = light.ComputeShadowView();
    light.projection = light.ComputeShadowProjection();
    request.lights.push_back(light);
    return request;
}

void AddSpheres(VoxtrelRenderer& scene, SceneModel& model, GpuModel& gpuModel) {
    constexpr int n = kSpheresPerSide;
    for (int i = 0; i < n * n * n; ++i) {
        // Splits the index into its decimal digits: 123 gives cell (3, 2, 1), which is then
        // centred and spaced to (-150, -140, -245).
        const Float3 cell(float(i % n), float(i / n % n), float(i / (n * n)));
        const Matrix4 world =
            Matrix4::Scale(Float3(24))
                .SetTranslation((cell - Float3((n - 1) / 2.0f)) * Float3(100, 56, 70));
        scene.AddDrawItem({.model = &model,
                           .gpuModel = &gpuModel,
                           .world = world,
                           .sortKey = cell.z,
                           .meshes = {{.world = world}}});
    }
}

/// The argument switches the shadows on.
void ThousandSpheres(benchmark::State& state) {
    Renderer renderer;
    renderer.InitGL();
    VoxtrelRenderer scene(renderer);
    if (scene.Init({}) != 0) return state.SkipWithError("OpenGL did not start");

    SceneModel model(SourceType::Parametric);
    model.parametric.kind = ParametricKind::Sphere;
    model.parametric.sphere.segments = 7;  // 980 triangles.
    GpuModel& gpuModel = *scene.GetModelCache().GetGpuModel(&model);
    const RenderRequest request = MakeRequest(state.range(0) != 0);

    std::vector<uint32_t> pixels(kWidth * kHeight);
    // A row is kWidth * 4 = 5120 bytes, one uint32_t a pixel. The renderer gets a pointer to this
    // description, which points to the pixels, so both must outlive the frames.
    const OutputBufferDesc buffer{kWidth, kHeight, 1, kWidth * 4, pixels.data()};
    renderer.output = {.buffer = &buffer, .frameWidth = kWidth, .frameHeight = kHeight};
    renderer.SetFrameSettings(request);
    const auto renderFrame = [&] {
        renderer.SetupRender();
        AddSpheres(scene, model, gpuModel);
        const bool drawn = scene.Render(request, /*firstSample=*/true);
        renderer.BlendToFinal(1);
        renderer.EndRender(/*invertOrder=*/true, /*toScreen=*/false);
        return drawn;
    };

    // Compiles the programs.
    if (!renderFrame()) return state.SkipWithError(renderer.GetFrameShortfall().c_str());
    for (auto _ : state) renderFrame();
    scene.GetModelCache().ReleaseGpuModel(&gpuModel);
}
// Three timed frames for each argument, by the wall clock, so that time spent waiting outside this
// thread counts too.
BENCHMARK(ThousandSpheres)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace voxtrel
