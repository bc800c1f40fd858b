// Reading a project takes time in proportion to its size: a mask layer of many masks, and a list of
// numbers under a key that no reader knows, each read at two sizes, show whether it does.

#include <benchmark/benchmark.h>

#include <string>

#include "standalone/project/Project.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::standalone {
namespace {

/// A hidden mask layer of `count` three-point masks: about 56 bytes a mask.
std::string MaskProject(int64_t count) {
    std::string text = R"({"layers": [{"type": "mask", "visible": false, "masks": [)";
    for (int64_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += R"({"points": [[0, 0], [10, 0], [0, 10]], "closed": true})";
    }
    return text + "]}]}";
}

void ReadProjectOfMasks(benchmark::State& state) {
    const std::string text = MaskProject(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ParseProject(text, {}));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(ReadProjectOfMasks)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

/// `count` numbers under a misspelt key, which the reader refuses once it has read the layers.
std::string UnknownNumbersProject(int64_t count) {
    std::string text = R"({"layers": [], "layer": [)";
    for (int64_t i = 0; i < count; ++i) text += i > 0 ? ",0.25" : "0.25";
    return text + "]}";
}

void ReadUnknownNumbers(benchmark::State& state) {
    const std::string text = UnknownNumbersProject(state.range(0));
    for (auto _ : state) {
        try {
            ParseProject(text, {});
        } catch (const HostError&) {
            continue;
        }
        state.SkipWithError("the misspelt key was read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(ReadUnknownNumbers)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrel::standalone
