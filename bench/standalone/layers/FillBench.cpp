// Filling the outlines of a layer's masks and text, by how much of them lies beside the layer:
// what does not cross it should cost next to nothing on its scanlines.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "standalone/layers/OutlineFill.h"
#include "standalone/layers/TextOutlines.h"

namespace voxtrel::standalone {
namespace {

constexpr hostapi::Size kLayer{320, 180};
constexpr hostapi::Vector2 kFullSize{1, 1};

/// A mask of `points` on a circle about the layer's centre, of `radius` pixels; every other one
/// out at `spikes` times that, so that each edge spans many scanlines.
Outline Star(int64_t points, double radius, double spikes) {
    Outline mask;
    for (int64_t i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * double(i) / double(points);
        const double r = i % 2 == 0 ? radius : spikes * radius;
        mask.vertices.push_back({{kLayer.width / 2.0 + r * std::cos(angle),
                                  kLayer.height / 2.0 + r * std::sin(angle)}});
    }
    return mask;
}

/// A comb of `points` teeth that each run the layer's height, beside it from `x` on, closed by
/// two edges through the layer, so that only its teeth lie beside it.
Outline Comb(int64_t points, double x) {
    Outline mask;
    for (int64_t i = 0; i < points; ++i) {
        const double y = i % 4 < 2 ? -10.0 : kLayer.height + 10.0;
        mask.vertices.push_back({{x + 100 * double(i) / double(points), y}});
    }
    mask.vertices.push_back({{kLayer.width / 2.0, kLayer.height / 2.0}});
    return mask;
}

/// A zigzag of `points` long edges, each from far left of the layer above it to far right below
/// it and back: every edge crosses the layer, but within a few scanlines of its middle.
Outline Slants(int64_t points) {
    Outline mask;
    for (int64_t i = 0; i < points; ++i) {
        const double spread = 1e5 + double(i);
        mask.vertices.push_back({{i % 2 == 0 ? -spread : kLayer.width + spread,
                                  i % 2 == 0 ? -10.0 : kLayer.height + 10.0}});
    }
    return mask;
}

void Fill(benchmark::State& state, Outline (*shape)(int64_t)) {
    const std::vector<Outline> masks{shape(state.range(0))};
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillOutlines(masks, FillRule::EvenOdd, kFullSize, kLayer));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_CAPTURE(Fill, mask_round_the_layer,
                  [](int64_t points) { return Star(points, kLayer.width, 2); })
    ->Arg(200'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, mask_within_the_layer,
                  [](int64_t points) { return Star(points, kLayer.height / 3.0, 1); })
    ->Arg(200'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, mask_right_of_the_layer,
                  [](int64_t points) { return Comb(points, kLayer.width + 10.0); })
    ->Arg(200'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, mask_left_of_the_layer, [](int64_t points) { return Comb(points, -200); })
    ->Arg(200'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Fill, mask_across_the_layer_in_slants, Slants)
    ->Arg(20'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond);

/// A line of `count` W at the size of the text layers, centred on the layer: two show.
void FillText(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    const std::vector<Outline> glyphs =
        TextOutlines(std::string(count, 'W'), TextStyle{},
                     {kLayer.width / 2.0, kLayer.height / 2.0}, UINT64_MAX);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillOutlines(glyphs, FillRule::NonZero, kFullSize, kLayer));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FillText)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// The picture of a text layer of `count` W: only the two that show are set and filled, so its
/// memory stays that of a short text, and its time is the walk along the line.
void TextLayerPicture(benchmark::State& state) {
    const std::string text(static_cast<size_t>(state.range(0)), 'W');
    const PixelBox layer{{0, 0}, {kLayer.width, kLayer.height}};
    for (auto _ : state) {
        const std::vector<Outline> glyphs = TextOutlinesWithin(
            text, TextStyle{}, {kLayer.width / 2.0, kLayer.height / 2.0}, layer, UINT64_MAX);
        benchmark::DoNotOptimize(FillOutlines(glyphs, FillRule::NonZero, kFullSize, kLayer));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TextLayerPicture)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel::standalone
