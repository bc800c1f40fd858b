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

    /// Whether entry `index` of a copy shows one geometry in both groups. Such a pair is drawn
    /// once, from the start group.
    bool IsPaired(size_t copy, size_t index) const {
        const std::span<const GroupEntry> from = start.GetEntries(copy);
        const std::span<const GroupEntry> to = finish.GetEntries(copy);
        return index < from.size() && index < to.size() &&
               from[index].gpuModel == to[index].gpuModel;
    }

    const InstanceValues& settings;
    const GroupCopies& start;
    const GroupCopies& finish;
};

}  // namespace voxtrel
