/*
 * Checks the JsonTape reader against the JSON library on arbitrary text and traps when the two
 * print the same text differently. Text that passes the comparison goes on to the project parser.
 * The two seeds are a project and a bare JSON array of edge cases, and input refused with a
 * HostError just ends the run.
 */
#include <string_view>

#include "Fuzzer.h"
#include "standalone/project/JsonDocument.h"
#include "standalone/project/JsonTape.h"
#include "standalone/project/Project.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::fuzz {
namespace {

constexpr std::string_view kProject = R"({
  "composition": {"size": [320, 180], "frames": 10, "motion_blur": true},
  "layers": [
    {"type": "camera", "position": [160, 90, -500], "zoom": {"keys": [[0, 400], [9, 800, "ease"]]}},
    {"type": "text", "name": "Title", "text": "Hi\n\u00e9", "bold": true, "visible": false},
    {"type": "mask", "masks": [{"points": [[0, 0], [10, 0, 1, 1, 2, 2], [0, 10]], "closed": false}]},
    {"type": "solid", "effects": [{
      "params": {"117 Particle Count": 4, "602": {"keys": [[0, [1, 2]], [5, [3, 4], "hold"]]}},
      "expressions": {"185": {"text": "time * 2", "enabled": false}},
      "scene": {"materials": {"Red": {"color": "#ff0000"}},
                "models": [{"primitive": "sphere", "material": "Red", "position": [0, 1e3, -2.5]},
                           {"children": [{"primitive": "box"}], "symmetry": "x"}]}}]}
  ],
  "next_layer_id": 7
})";

}  // namespace

Seeds MakeSeeds() {
    const auto bytes = [](std::string_view text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    // 1e308 lies just below the largest double and 18446744073709551615 is 2^64 - 1, the largest
    // unsigned 64-bit integer.
    return {bytes(kProject), bytes(R"([1, -0.0, 1e308, 18446744073709551615, "a\"b", {}, []])")};
}

void FuzzOne(ByteView input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    try {
        // What the tape holds prints as the JSON library's own tree of the same text.
        const standalone::JsonTape tape(text);
        if (tape.Dump(standalone::JsonTape::kRoot) != standalone::ParseJson(text).dump()) {
            __builtin_trap();
        }
        // Reached only when neither reader threw, as a HostError from either one skips it.
        standalone::ParseProject(text, ScratchPath(""));
    } catch (const standalone::HostError&) {
    }
}

}  // namespace voxtrel::fuzz
