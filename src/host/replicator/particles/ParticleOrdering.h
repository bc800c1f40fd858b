#pragma once

/// The order in which the animation engine moves things, and which particle becomes which.

#include <span>

#include "host/params/InstanceSettings.h"
#include "host/replicator/ReplicatorRandom.h"
#include "host/replicator/particles/Particle.h"

namespace voxtrel {

/// The two ends of the engine's morph, each with a group and an order of its own.
enum class EngineSide { Start, Finish };

int GetEngineGroup(const InstanceValues& settings, EngineSide side);

/// The keys of one side, for particles or meshes that are taken one after the other.
class OrderKeySequence {
public:
    OrderKeySequence(const InstanceValues& settings, EngineSide side, int64_t count);

    /// The key of the next of the `count` things.
    float ParticleOrderKey(Float3 position);

    /// Little enough to order only things whose keys are equal. A uniform order has none.
    float Jitter();

private:
    const AnimationOrder& order_;
    ReplicatorRandom random_;
    int64_t count_;
    int64_t index_ = 0;
};

void AssignOrderKeys(const InstanceValues& settings, EngineSide side,
                     std::span<Particle> particles);

/// Gives each start particle the finish particle of the same rank or, when either order is uniform,
/// of the same index. The lists have the same length.
void PairParticles(const InstanceValues& settings, std::span<Particle> start,
                   std::span<const Particle> finish);

}  // namespace voxtrel
