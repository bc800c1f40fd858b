// Reading a project takes time in proportion to its size: a mask layer of many masks, read at two
// counts, shows whether it does.

#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
}  // namespace voxtrel::standalone
