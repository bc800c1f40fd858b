/*
 * Sizes and fills the particle lists of an instance's groups. The groups are chosen first, then
 * counted, and the engine's two groups are made to agree on one count. The limit is checked before
 * a list is touched, so a failed build leaves the old particles in place. Pairing comes last,
 * because it reads the keys and indexes that the layout writes.
 */
#include "host/replicator/particles/ParticleBuilder.h"

#include <bitset>

#include "host/replicator/particles/EmitterShapes.h"
#include "host/replicator/particles/ObjectEmitter.h"
#include "host/replicator/particles/ParticleLook.h"
#include "host/replicator/particles/ParticleOrdering.h"

namespace voxtrel {
namespace {

using GroupSet = std::bitset<kGroupCount>;

GroupSet ChooseGroups(InstanceValues& settings, int chosenGroup) {
    GroupSet chosen;
    for (int g = 0; g < kGroupCount; ++g) chosen[g] = chosenGroup == kAllGroups || chosenGroup == g;
    if (!settings.animationEnabled) return chosen;

    // With start 0 and finish 2, choosing 2 yields groups 0 and 2. Choosing 1 clears
    // animationEnabled, which the later steps read again, and yields group 1 alone.
    GroupSet morphing;
    morphing.set(GetEngineGroup(settings, EngineSide::Start));
    morphing.set(GetEngineGroup(settings, EngineSide::Finish));
    settings.animationEnabled = (chosen & morphing).any();
    return settings.animationEnabled ? chosen | morphing : chosen;
}

void PrepareEngineGroups(InstanceValues& settings) {
    int32_t& start = settings.groups[GetEngineGroup(settings, EngineSide::Start)].particleCount;
    int32_t& finish = settings.groups[GetEngineGroup(settings, EngineSide::Finish)].particleCount;
    // Settled before the swap below, so StartGroup means the start group as it was set, even when
    // the engine runs backwards. Counts of 400 and 90 taken from the start group become 400 and
    // 400.
    start = finish = settings.particleCountFrom == ParticleCountFrom::StartGroup ? start : finish;

    if (settings.groupDirection == GroupDirection::Backwards) {
        std::swap(settings.startGroup, settings.finishGroup);
    }
}

void LayoutParticles(const InstanceValues& settings, int group, const ObjectEmitter& object,
                     Float3 eyePosition, std::vector<Particle>& particles) {
    const GroupSettings& values = settings.groups[group];
    particles.resize(values.particleCount);
    if (particles.empty()) return;

    PlaceOnShape(values, object, particles);
    ApplyParticleLook(values, eyePosition, particles);
    // The keys come before the effects, so that animated noise cannot change the partners.
    if (group == GetEngineGroup(settings, EngineSide::Start)) {
        // If both sides name one group, it gets the start keys alone, and under a non-uniform
        // order each particle becomes its own partner.
        AssignOrderKeys(settings, EngineSide::Start, particles);
    } else if (group == GetEngineGroup(settings, EngineSide::Finish)) {
        AssignOrderKeys(settings, EngineSide::Finish, particles);
    }
    ApplyReplicatorEffects(values, particles);
}

}  // namespace

bool ParticleBuilder::BuildParticles(Float3 eyePosition, int chosenGroup) const {
    const GroupSet chosen = ChooseGroups(settings, chosenGroup);

    std::array<ObjectEmitter, kGroupCount> objects;
    for (int g = 0; g < kGroupCount; ++g) {
        GroupSettings& group = settings.groups[g];
        // The engine gives particles to a disabled group, too.
        const bool needsShape = chosen[g] && (group.enabled || settings.animationEnabled);
        if (needsShape && group.replicatorShape == ReplicatorShape::Object3D) {
            objects[g] = ObjectEmitter(settings, g, models, emitterVertices);
        }
        const bool counts = chosen[g] && group.enabled;
        group.particleCount = counts ? std::max(CountParticles(group, objects[g]), 0) : 0;
    }
    // Comes before the limit check, so that a count which the engine replaces cannot fail the
    // build.
    if (settings.animationEnabled) PrepareEngineGroups(settings);

    const auto isTooLarge = [](const auto& group) { return group.particleCount > kMaxParticles; };
    if (std::ranges::any_of(settings.groups, isTooLarge)) {
        for (GroupSettings& group : settings.groups) group.particleCount = 0;
        return false;
    }

    for (int g = 0; g < kGroupCount; ++g) {
        if (chosen[g]) LayoutParticles(settings, g, objects[g], eyePosition, particles[g]);
    }
    if (settings.animationEnabled) {
        // The groups are looked up again here, after a possible swap, so partners run from the
        // side that now starts.
        PairParticles(settings, particles[GetEngineGroup(settings, EngineSide::Start)],
                      particles[GetEngineGroup(settings, EngineSide::Finish)]);
    }
    emitterVertices.DropUnused();
    return true;
}

}  // namespace voxtrel
