#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/params/InstanceSettings.h"
#include "host/replicator/GroupEntry.h"
#include "host/replicator/ModelSource.h"
#include "host/replicator/particles/Particle.h"

namespace voxtrel {

/// One group for one sample: its particles, and the models that the copy on each of them shows. It
/// refers to the instance's settings, scene and particles.
struct GroupCopies {
    size_t GetCount() const { return particles.size(); }

    /// A top-level model, then its descendants level by level. Empty when the group has no models.
    std::span<const GroupEntry> GetEntries(size_t copy) const {
        return std::span(entries).subspan(firstEntry[copy],
                                          firstEntry[copy + 1] - firstEntry[copy]);
    }

    const GroupSettings* settings = nullptr;
    bool excluded = false;  ///< From the world transform.
    std::span<const Particle> particles;
    std::vector<GroupEntry> entries;  ///< Of all copies.
    std::vector<size_t> firstEntry;   ///< For each copy, and one for the end.
    /// Why the group has no copies though it has particles, a line for the user; or empty.
    std::string leftOut;
};

using ModelAssignment = std::array<GroupCopies, kGroupCount>;

/// Deals each group's models out to its particles. The source is asked once for each model and
/// sequence frame that some copy shows.
///
/// The copies are weighed before any is dealt: a group whose copies, drawn with their folders'
/// mirror images, would take more of `memoryBudget` bytes than the groups before it have left, is
/// left out with a line that says what to lower.
ModelAssignment AssignModels(const InstanceSettings& settings, const ParticleLists& particles,
                             ModelSource& models, uint64_t memoryBudget);

/// What the copies show, whatever geometry it gives: for an export of nothing to tell why.
enum class ShownModels {
    None,         ///< No copy shows a model.
    SwitchedOff,  ///< Every model that a copy shows is switched off.
    SwitchedOn,   ///< Some copy shows a model or folder that is switched on.
};

ShownModels FindShownModels(const ModelAssignment& groups);

}  // namespace voxtrel
