// Whole frames, from the host's command to the pixels in its buffer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <span>
#include <stdexcept>
#include <vector>

#include "foundation/files/Folders.h"
#include "foundation/images/DefaultEnvironments.h"
#include "host/EffectMain.h"
#include "host/server/RenderServerElection.h"
#include "platform/system/Process.h"
#include "standalone/host/Host.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::standalone {
namespace {

constexpr int kGridZ = 121;
constexpr int kSpheresPerSheet = 100;

/// Sheets of 10 x 10 spheres of 980 triangles, under one light that casts shadows, at one sample a
/// pixel: the first choice of "Multisampling" is none.
constexpr char kSpheres[] = R"({
    "composition": {"size": [1280, 720], "frames": 1000},
    "layers": [
        {"type": "light", "light": "spot", "position": [-260, -840, -1200], "casts_shadows": true},
        {"type": "solid", "effects": [{
            "params": {"104 Shape": "3D Grid", "119 X": 10, "120 Y": 10, "105 Scale": 20,
                       "210 X Scale": 1.8, "185 Size": 1.9, "5102 Shadows": true,
                       "1452 Multisampling": 1,
                       "205 Y Rotation": {"keys": [[0, 20], [1000, 40]]}},
            "scene": {"models": [{"primitive": "sphere", "segments": 7}]}}]}]})";

double ResidentMegabytes() {
    return static_cast<double>(platform::GetResidentMemoryBytes()) / 1e6;
}

double MeanOf(std::span<const double> values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// Times the frames after the first `warmUpFrames`; the first compiles the shaders. The resident
/// size swings by some tens of megabytes within every frame (the host's frame buffers, llvmpipe's
/// scenes), so the growth is that of its mean, from the first quarter of the timed frames to the
/// last: a leak shows there, and the swing does not.
void RenderFrames(benchmark::State& state, Host& host, int warmUpFrames = 1) {
    InstallDefaultEnvironments(GetProductUserFolder());
    RenderOptions options;
    for (int frame = 0; frame < warmUpFrames; ++frame) host.RenderFrame({.frame = options.frame++});
    std::vector<double> resident;
    for (auto _ : state) {
        host.RenderFrame(options);
        ++options.frame;
        resident.push_back(ResidentMegabytes());
    }
    const size_t quarter = std::max<size_t>(resident.size() / 4, 1);
    state.counters["growth_MB"] =
        MeanOf(std::span(resident).last(quarter)) - MeanOf(std::span(resident).first(quarter));
}

/// The first argument is the number of spheres, the second that of the frames before the timing.
void Spheres(benchmark::State& state) {
    Host host(LoadEffect(VOXTREL_LIBRARY));
    host.Open(ParseProject(kSpheres));
    host.SetParam(host.FirstInstance(), kGridZ,
                  static_cast<int>(state.range(0) / kSpheresPerSheet));
    RenderFrames(state, host, static_cast<int>(state.range(1)));
}

void Showcase(benchmark::State& state) {
    Host host(LoadEffect(VOXTREL_LIBRARY));
    host.Open(LoadProject(VOXTREL_EXAMPLES "/showcase.json"));
    RenderFrames(state, host);
}

double SecondsOfFrame(Host& host, double frame) {
    const auto start = std::chrono::steady_clock::now();
    const bool rendered = host.RenderFrame({.frame = frame}).error == hostapi::Error::None;
    const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
    return rendered ? time.count() : throw std::runtime_error("A frame failed");
}

/// The effect that is linked in serves the one in the library, over the socket. Their frames
/// alternate, so that the machine's load falls on both alike.
void ThroughServer(benchmark::State& state) {
    if (!RenderServerElection::Hold(/*isRenderEngine=*/false).listener) {
        return state.SkipWithError("The port is taken: set VOXTREL_SERVER_PORT");
    }
    InstallDefaultEnvironments(GetProductUserFolder());
    Host server(EffectMain);
    Host client(LoadEffect(VOXTREL_LIBRARY), {.renderEngine = true});
    for (Host* host : {&server, &client}) {
        host->Open(ParseProject(kSpheres));
        host->SetParam(host->FirstInstance(), kGridZ, 1);
        host->RenderFrame();
    }

    double frame = 0, local = 0, served = 0;
    for (auto _ : state) {
        local += SecondsOfFrame(server, ++frame);
        const double seconds = SecondsOfFrame(client, frame);
        served += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["served/local"] = served / local;
}

// One sheet of spheres: with all 1,000 the resident size after a frame jumps between levels 37 MB
// apart by timing alone, and the mean of a quarter of the frames moved by -15 to +37 MB in runs
// without a leak.
BENCHMARK(Spheres)
    ->Name("SpheresFor200Frames")
    ->Args({100, 10})
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Spheres)->Args({1000, 1})->Args({4000, 1})->Iterations(5)->UseRealTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(ThroughServer)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Showcase)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel::standalone
