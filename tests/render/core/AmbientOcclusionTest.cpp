/*
 * Renders a synthetic scene's normals and depths, runs the occlusion step on them and reads the
 * resulting texture back, where 1 means open and lower values mean darker. The tests vary one base
 * set of settings and compare pixels at the crease, on the open wall and in the empty rows. The
 * last test also gives the ray tracer real geometry, and checks its occlusion and its shadow
 * layers.
 */
#include <cmath>

#include "render/core/RendererTest.h"
#include "render/raytracer/RayTracer.h"

namespace voxtrel::test {
namespace {

/// Two walls that meet at a right angle, straight ahead and 100 units away.
class AmbientOcclusionTest : public RendererTest {
protected:
    // The base that the screen-space tests copy and then change; fields left out keep their
    // defaults.
    static constexpr AmbientOcclusionBlock kSettings{
        .samples = 16,
        .intensity = 4,
        .radius = 10,
        .gamma = 1,
        .distribution = 1,
        .zThreshold = 50,
        .normalThreshold = 1,
    };
    static constexpr int kSkyRows = 4;

    // Gives the normal in the first three channels and the reciprocal of the depth in the fourth.
    // At the centre the slope is 0 and the depth 100; at a slope of 0.5 the fourth channel is 1.5
    // / 100, a depth of about 67. The walls thus come nearer towards both sides and face each
    // other, which makes the middle column a hollow crease. The top rows stay clear, as if nothing
    // were there.
    static Rgba NormalAt(int x, int y) {
        if (y < kSkyRows) return kClear;
        const float slope = EyePosition(x, y, 1).x;
        const float side = std::sqrt(0.5f);
        return {slope < 0 ? side : -side, 0, side, (1 + std::abs(slope)) / 100};
    }

    // Settings go in before Begin(). The targets' configuration then tells whether separate normal
    // samples exist, in which case the same scene is painted a second time into them before the
    // occlusion is computed.
    Picture Render(const AmbientOcclusionBlock& settings) {
        renderer.SetRenderSettings(settings);
        Begin();
        renderer.startPropertyPass(true);
        Paint(Generate(NormalAt));
        if (renderer.GetTargets().config.normalSamples > 0) {
            renderer.startAAPropertyPass();
            Paint(Generate(NormalAt));
        }
        renderer.createAmbientOcclusion();
        return ReadTexture(renderer.GetTargets().occlusion.texture.Name());
    }

    /// How much neighbours along the crease differ, where they should not.
    static float Noise(const Picture& picture) {
        float sum = 0;
        for (int y = 20; y < 44; ++y) {
            // The walls do not change from row to row, so a difference down this column comes from
            // the sampling and not from the scene.
            sum += std::abs(picture.At(kMiddle + 2, y)[0] - picture.At(kMiddle + 2, y + 1)[0]);
        }
        return sum;
    }
};

TEST_F(AmbientOcclusionTest, ACreaseDarkensAndOpenSurfacesDoNot) {
    const std::pair<const char*, void (*)(AmbientOcclusionBlock&)> kCases[] = {
        {"plain", [](AmbientOcclusionBlock&) {}},
        {"blurred", [](AmbientOcclusionBlock& ao) { ao.blurAmount = 1; }},
        {"smoothed", [](AmbientOcclusionBlock& ao) { ao.fxaa = true; }},
        {"multisampled",
         [](AmbientOcclusionBlock& ao) {
             ao.screenSpaceMultisampling = ao.maskMultisampling = 4;
             ao.blurAmount = 1;
         }},
        {"no-ray-tracer",
         [](AmbientOcclusionBlock& ao) {
             ao.rayTraced = true;
             ao.rayMaxDistance = 100;
         }},
    };
    for (const auto& [name, change] : kCases) {
        AmbientOcclusionBlock settings = kSettings;
        change(settings);
        const Picture result = Render(settings);
        Save(std::string("occlusion-") + name + ".png", result);
        // The crease must be darker but not black, while the open wall at column 6 and the empty
        // row 1 must stay at 1.
        EXPECT_LT(result.At(kMiddle, kMiddle)[0], 0.8f) << name;
        EXPECT_GT(result.At(kMiddle, kMiddle)[0], 0.2f) << name;
        EXPECT_NEAR(result.At(6, kMiddle)[0], 1, 0.002f) << name;
        EXPECT_NEAR(result.At(kMiddle, 1)[0], 1, 0.002f) << name;
    }
}

TEST_F(AmbientOcclusionTest, TheBlurRemovesNoiseAndCanBeBlendedBack) {
    AmbientOcclusionBlock settings = kSettings;
    // So few samples leave visible noise for the blur to remove.
    settings.samples = 2;
    const Picture sharp = Render(settings);
    settings.blurAmount = 1;
    const Picture blurred = Render(settings);
    settings.blurBlend = 0.25f;
    const Picture blended = Render(settings);

    EXPECT_LT(Noise(blurred), Noise(sharp) / 4);
    for (int x = kMiddle - 4; x < kMiddle + 4; ++x) {
        // A blend of 0.25 lies a quarter of the way from blurred to sharp: 0.6 and 0.8 would give
        // 0.65.
        EXPECT_NEAR(blended.At(x, 30)[0], Lerp(blurred.At(x, 30)[0], sharp.At(x, 30)[0], 0.25f),
                    0.003f);
    }
}

TEST_F(AmbientOcclusionTest, OtherOutputsGetNone) {
    frame.outputPass = OutputPass::Diffuse;
    EXPECT_EQ(Render(kSettings).At(kMiddle, kMiddle)[0], 1);
}

TEST_F(AmbientOcclusionTest, TheRayTracersResultsReachTheirTextures) {
    renderer.LoadRayTracer();
    RayTracer* tracer = renderer.GetUsableRayTracer();
    ASSERT_TRUE(tracer) << renderer.GetRayTracerError();

    // A wall that fills the view, and a fin that stands out of it along x = 0.
    constexpr float kFar = 1000;
    // Each vertex starts with its position, and its normal sits in the sixth to eighth floats; the
    // rest are zero. The first three vertices are the wall at z = -100, the last three the fin,
    // whose tip reaches z = -70.
    const float vertices[][12] = {
        {-kFar, -kFar, -100, 0, 0, 0, 0, 1}, {0, kFar, -100, 0, 0, 0, 0, 1},
        {kFar, -kFar, -100, 0, 0, 0, 0, 1},  {0, -kFar, -100, 0, 0, 1, 0, 0},
        {0, kFar, -100, 0, 0, 1, 0, 0},      {0, 0, -70, 0, 0, 1, 0, 0},
    };
    tracer->AddMesh(1,
                    {.nonIndexed = true, .vertices = vertices, .vertexCount = 6, .ranges = {{}}});
    const RayTracerInstance instances[] = {{.meshId = 1, .sceneKey = 1}};
    tracer->SetOutputSize({kSize, kSize});
    tracer->SetScene({instances, true, frame.view.m.data(), frame.projection.m.data()});

    // Two lights are declared so that the shadow target gets two layers, which the call for light
    // 1 below needs. This has to be set before Render().
    frame.shadow = {.enabled = true,
                    .rayTraced = true,
                    .gamma = 1,
                    .rayTracedLightCount = 2,
                    .rayTracedSamples = 1};
    const Picture occlusion = Render({.rayTraced = true,
                                      .samples = 4,
                                      .intensity = 1,
                                      .gamma = 1,
                                      .rayMaxDistance = 50,
                                      .raySpread = 1,
                                      .rayBias = 0.1f});
    // Beside the fin rays hit it within their 50 units; near the right edge they find nothing.
    EXPECT_LT(occlusion.At(kMiddle + 1, kMiddle)[0], 0.9f);
    EXPECT_NEAR(occlusion.At(kSize - 2, kMiddle)[0], 1, 0.002f);

    renderer.RenderRaytraceShadow(1, {.kind = LightKind::Parallel, .direction = {0.6f, 0, 0.8f}});
    // glGetTexImage returns an array's layers one after the other, so a picture of double height
    // holds both, and light 1 starts at row kSize.
    Picture layers(kSize, 2 * kSize);
    glBindTexture(GL_TEXTURE_2D_ARRAY, renderer.GetTargets().rayTracedShadows.Name());
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, GL_FLOAT, layers.Data());
    // The direction points towards the light. A ray from the wall 6 units left of the fin crosses
    // x = 0 at 6 * 0.8 / 0.6 = 8 units out, below the fin's 30, and is blocked. On the right, rays
    // lead away from the fin.
    EXPECT_EQ(layers.At(kMiddle - 3, kSize + kMiddle)[0], 0);
    EXPECT_EQ(layers.At(kMiddle + 3, kSize + kMiddle)[0], 1);
}

}  // namespace
}  // namespace voxtrel::test
