#pragma once

#include "host/replicator/particles/ParticleOrdering.h"
#include "host/replicator/setup/GroupCopies.h"

namespace voxtrel {

/// The two groups between which the animation engine morphs. They have as many copies each.
struct EngineGroups {
    const GroupCopies& Get(EngineSide side) const {
        return side == EngineSide::Start ? start : finish;
    }

    /// The finish particle toward which a copy of either group moves.
    size_t GetPartner(size_t copy) const {
        return std::min(size_t(start.particles[copy].partner), finish.GetCount() - 1);
    }

    const InstanceValues& settings;
    const GroupCopies& start;
    const GroupCopies& finish;
};

}  // namespace voxtrel
