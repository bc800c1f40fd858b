/*
 * Gives the particles of each side of the morph a sort key, then matches the sides by rank. A key
 * comes from the position, a random draw or a running index, and a small jitter separates equal
 * ones. OrderKeySequence carries its generator and index from call to call, so keys and jitters
 * must be taken in turn, in list order.
 */
#include "host/replicator/particles/ParticleOrdering.h"

#include <functional>
#include <numeric>

#include "host/replicator/Periodic.h"

namespace voxtrel {
namespace {

constexpr int64_t kFinishSeedOffset = 1235;
constexpr int64_t kJitterSeed = 500;
constexpr float kMaxJitter = 0.01f;

// Random order shifts the finish seed, since equal draws on both sides would pair equal indexes.
// In the other modes the seed serves the jitter alone and is the same for both sides.
int64_t SeedOf(const AnimationOrder& order, int64_t seed, EngineSide side) {
    if (order.mode != AnimationMode::Random) return kJitterSeed;
    return side == EngineSide::Start ? seed : seed + kFinishSeedOffset;
}

/// The particles' indexes, the largest key first.
std::vector<int32_t> Rank(std::span<const Particle> particles) {
    // Keys 2, 5 and 2 give the ranking 1, 0, 2: the sort is stable, so equal keys stay in list
    // order.
    std::vector<int32_t> ranking(particles.size());
    std::iota(ranking.begin(), ranking.end(), 0);
    std::ranges::stable_sort(ranking, std::greater(),
                             [&](int32_t index) { return particles[index].orderKey; });
    return ranking;
}

}  // namespace

int GetEngineGroup(const InstanceValues& settings, EngineSide side) {
    const int group = side == EngineSide::Start ? settings.startGroup : settings.finishGroup;
    // The result is used as an array index, so a setting of -1 becomes group 0.
    return std::clamp(group, 0, kGroupCount - 1);
}

// SeedOf reads order_, which must therefore stay declared before random_. The reference points
// into the settings, which must outlive the sequence.
OrderKeySequence::OrderKeySequence(const InstanceValues& settings, EngineSide side, int64_t count)
    : order_(side == EngineSide::Start ? settings.primaryOrder : settings.dualOrder),
      random_(SeedOf(order_, settings.seed, side)),
      count_(count) {}

float OrderKeySequence::ParticleOrderKey(Float3 position) {
    switch (order_.mode) {
        case AnimationMode::Directional: return Dot(position, order_.direction);
        case AnimationMode::Radial: {
            const float distance = Length(position - order_.centre);
            return order_.radialDirection == RadialDirection::Inward ? -distance : distance;
        }
        case AnimationMode::Random: return float(random_.Draw());
        case AnimationMode::ShapeOrder:
            // With an offset of 3 and a count of 5, the keys run 3, 4, 0, 1, 2.
            return float(Wrap(order_.shapeOrderOffset + index_++, count_));
        case AnimationMode::Uniform: break;
    }
    return 0;
}

float OrderKeySequence::Jitter() {
    if (order_.mode == AnimationMode::Uniform) return 0;
    return float(random_.Draw()) / ReplicatorRandom::kMaxDraw * kMaxJitter;
}

void AssignOrderKeys(const InstanceValues& settings, EngineSide side,
                     std::span<Particle> particles) {
    OrderKeySequence keys(settings, side, std::ssize(particles));
    for (Particle& particle : particles) {
        particle.orderKey = keys.ParticleOrderKey(particle.position);
        particle.orderKey += keys.Jitter();
    }
}

void PairParticles(const InstanceValues& settings, std::span<Particle> start,
                   std::span<const Particle> finish) {
    if (settings.primaryOrder.mode == AnimationMode::Uniform ||
        settings.dualOrder.mode == AnimationMode::Uniform) {
        for (Particle& particle : start) particle.partner = particle.index;
        return;
    }

    const std::vector<int32_t> startRanking = Rank(start);
    const std::vector<int32_t> finishRanking = Rank(finish);
    for (size_t rank = 0; rank < start.size(); ++rank) {
        // Rankings of 1, 0, 2 and 2, 1, 0 make start particle 1 become finish particle 2, 0 become
        // 1 and 2 become 0. A shorter finish list would be read past its end.
        start[startRanking[rank]].partner = finishRanking[rank];
    }
}

}  // namespace voxtrel
