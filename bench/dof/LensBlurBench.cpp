/*
 * Times DepthOfFieldRender on a synthetic picture whose depth rises row by row. Each benchmark
 * hands BlurFrame a function from depth to blur radius; BlurFrame tabulates it once per depth
 * level, fills its buffers ahead of the timed loop and repeats the same render inside it. The
 * cases differ in that function and in picture size, and share the timing rules of InMilliseconds.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "dof/DepthOfField.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kMinSeconds = 3;

/// Noise on a floor that recedes through all levels. `radiusAt` takes a depth from 0 to 1.
template <typename RadiusAt>
void BlurFrame(benchmark::State& state, RadiusAt radiusAt, int width = kWidth,
               int height = kHeight) {
    // Default seed, so the noise is the same in each run and timings stay comparable.
    std::minstd_rand random;
    std::uniform_real_distribution<float> channel;
    std::vector<std::array<float, 4>> source(size_t(width) * height), output(source.size());
    std::vector<float> depth(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        source[i] = {1, channel(random), channel(random), channel(random)};
        depth[i] = float(i) / float(source.size());
    }
    std::array<double, kDepthLevelCount> radii;
    for (int level = 0; level < kDepthLevelCount; ++level) radii[level] = radiusAt(level / 255.0);

    // Holds bare pointers into the vectors above, which must not be resized before the loop ends.
    // Strides are in bytes: 1920 * 16 = 30720 for colour, 1920 * 4 = 7680 for depth.
    const DepthOfFieldImage image{.width = width,
                                  .height = height,
                                  .source = source.data(),
                                  .output = output.data(),
                                  .sourceRowBytes = int32_t(width * sizeof(source[0])),
                                  .outputRowBytes = int32_t(width * sizeof(output[0])),
                                  .depth = depth.data(),
                                  .depthRowBytes = int32_t(width * sizeof(depth[0])),
                                  .blurRadii = radii.data()};
    RiveZeroCallbacks callbacks;
    for (auto _ : state) {
        if (DepthOfFieldRender(image, {}, &callbacks) != DofStatus::Ok)
            state.SkipWithError("failed");
    }
    state.counters["peak_MB"] = double(platform::GetPeakMemoryBytes()) / 1e6;
}

/// A frame of radius 32 takes over a second: a few of them make a mean that one does not.
void InMilliseconds(benchmark::internal::Benchmark* b) {
    // Wall time settles how many iterations run, while the CPU column sums all threads of the
    // process.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(kMinSeconds);
}

void AllBlurred(benchmark::State& state) {
    BlurFrame(state, [&](double) { return double(state.range(0)); });
}
BENCHMARK(AllBlurred)->Arg(0)->Arg(16)->Arg(32)->Apply(InMilliseconds);

void FocusInTheMiddle(benchmark::State& state) {
    // With the argument 32, level 0 gives radius 32 and level 51 (depth 0.2) gives 19.2. Levels
    // 127 and 128 lie either side of the focus at about 0.125, so no level is exactly 0.
    BlurFrame(state,
              [&](double depth) { return std::abs(2 * depth - 1) * double(state.range(0)); });
}
BENCHMARK(FocusInTheMiddle)->Arg(32)->Apply(InMilliseconds);

/// A thumbnail under a blur far wider than itself.
void SmallPictureWideBlur(benchmark::State& state) {
    constexpr int kSide = 64;
    BlurFrame(
        state, [&](double) { return double(state.range(0)); }, kSide, kSide);
}
BENCHMARK(SmallPictureWideBlur)->Arg(250)->Arg(1000)->Arg(4000)->Apply(InMilliseconds);

}  // namespace
}  // namespace voxtrel
