/*
 * Picks the time at which each texture map samples its layer: the first frame, the current time or
 * a random shift of it. The random shift is rebuilt from the seed and the map's number on each
 * call, with no stored state, so repeated calls agree.
 */
#include "host/road/LayerSampling.h"

#include <random>

#include "foundation/math/Convert.h"
#include "host/params/ParamChoices.h"
#include "host/params/ParamReaders.h"

namespace voxtrel {
namespace {

constexpr float kSeedStepPerMap = 1000.0f;
constexpr int kWarmUpDraws = 10;

/// From 0 to `last`. The standard distributions differ between libraries, and a project must show
/// the same frames everywhere.
uint32_t DrawUniform(std::minstd_rand& generator, uint32_t last) {
    constexpr uint64_t kValueCount = std::minstd_rand::max() - std::minstd_rand::min() + 1;
    const uint64_t value = generator() - std::minstd_rand::min();
    // Scales the draw to the range in 64 bits, where the product cannot overflow.
    return static_cast<uint32_t>(value * (uint64_t{last} + 1) / kValueCount);
}

LayerSampling SamplingOf(CommandContext& context, int map) {
    return LayerSampling{GetPopupParam(context, ParamId::SamplingLayer1 + map)};
}

}  // namespace

int32_t RandomLayerTime(float seed, int map, int32_t now, int32_t duration) {
    if (duration <= 0) return now;
    std::minstd_rand generator(TruncateToInt<uint32_t>(seed + kSeedStepPerMap * map));
    // Nearby seeds start this kind of generator at nearby values, and the discarded draws spread
    // them apart.
    generator.discard(kWarmUpDraws);
    // At time 90 of 100, a draw of 30 gives 120 % 100 = 20.
    return static_cast<int32_t>((int64_t{now} + DrawUniform(generator, duration)) % duration);
}

int32_t TextureMapTime(CommandContext& context, int map) {
    const hostapi::InData& in = context.in;
    switch (SamplingOf(context, map)) {
        case LayerSampling::FirstFrame: return 0;
        case LayerSampling::RandomTime:
            return RandomLayerTime(GetFloatParam(context, ParamId::TextureMapSeed), map,
                                   in.currentTime, in.totalTime);
        default: return in.currentTime;
    }
}

bool SamplesLayerAtRandomTime(CommandContext& context) {
    for (int map = 0; map < kTextureMapCount; ++map) {
        // A map set to random time counts only if it has a layer.
        if (SamplingOf(context, map) == LayerSampling::RandomTime &&
            GetLayerParam(context, ParamId::TextureMapLayer1 + map).hasLayer) {
            return true;
        }
    }
    return false;
}

}  // namespace voxtrel
