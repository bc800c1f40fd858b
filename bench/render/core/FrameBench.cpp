// What a 1920 x 1080 frame costs apart from drawing the scene.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "render/core/Renderer.h"
#include "render/gl/GL.h"

namespace voxtrel {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Clears draw buffer 0 of whichever framebuffer is bound, so the target has to be bound first. A
// clear runs no shader of the scene, which keeps scene drawing out of the measured time.
void Fill(const ColorTarget& target, const std::array<float, 4>& color) {
    target.Bind();
    glClearBufferfv(GL_COLOR, 0, color.data());
}

/// One sample of a grey wall that fills the view.
void RenderFrame(Renderer& renderer) {
    const FrameTargets& targets = renderer.GetTargets();
    renderer.SetupRender();
    Fill(targets.normals, {0, 0, 1, 0.01f});
    Fill(targets.idAndPosition, {1, 0, 0, -100});
    Fill(targets.glowValues, {1, 1, 0, 0});
    renderer.createAmbientOcclusion();
    Fill(targets.image, {0.5f, 0.5f, 0.5f, 1});
    renderer.storeImageResult({0, 0, kWidth, kHeight}, 1, ImageLayer::Base);
    renderer.BlendToFinal(1);
    renderer.EndRender(/*invertOrder=*/true, /*toScreen=*/false);
}

// The renderer, its start and its buffers stay outside the timed loop, which holds nothing but
// whole frames.
void Frame(benchmark::State& state, const FrameParameters& parameters) {
    Renderer renderer;
    if (renderer.InitGL() != StartupResult::Ready) return state.SkipWithError("No OpenGL");

    std::vector<uint32_t> pixels(kWidth * kHeight);
    // A row takes 1920 * 4 = 7680 bytes. The renderer gets the address of this description, which
    // itself points into the pixels, so both must stay in place while frames are rendered.
    const OutputBufferDesc buffer{kWidth, kHeight, 1, kWidth * sizeof(uint32_t), pixels.data()};
    renderer.output = {&buffer, kWidth, kHeight};
    // This replaces the whole parameter block, so the gamma has to be set after it or it would be
    // lost.
    renderer.frame = parameters;
    renderer.frame.gamma = 2.2f;

    RenderFrame(renderer);  // The driver compiles a shader at its first use.
    for (auto _ : state) RenderFrame(renderer);
}

// Each pass makes and destroys its own renderer, so the time includes construction and teardown as
// well as InitGL.
void StartOpenGL(benchmark::State& state) {
    for (auto _ : state) Renderer().InitGL();
}

// Wall time, because work done by the GPU or by driver threads does not show in the processor time
// of the calling thread.
void InMilliseconds(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The defaults are the baseline: each set below changes one feature, so its time less this one is
// roughly what that feature costs.
const FrameParameters kPlain;
const FrameParameters kSingleSample{.sampleCount = 0};
const FrameParameters kFxaa{.fxaaPasses = 1};
const FrameParameters kOcclusion{
    .ambientOcclusion = {.samples = 8, .intensity = 1, .radius = 1, .gamma = 1, .distribution = 1}};
const FrameParameters kGlow{
    .glow = {.enabled = true, .intensity = 1, .radius = {5, 5}, .aspectRatio = 1, .gamma = 1}};
const FrameParameters kDepthOfField{
    .dofPass = DofPass::PreviewBlur,
    .dof = {.view = Matrix4::Translation({8, 8, 0}), .spread = 16, .previewSamples = 32}};

BENCHMARK(StartOpenGL)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Frame, Plain, kPlain)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Frame, SingleSample, kSingleSample)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Frame, Fxaa, kFxaa)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Frame, Occlusion, kOcclusion)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Frame, Glow, kGlow)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Frame, DepthOfField, kDepthOfField)->Apply(InMilliseconds);

}  // namespace
}  // namespace voxtrel
