/*
 * Turns the animation's moment into a progress from 0 to 1 for each mesh of the drawn group. The
 * constructor derives two keys per mesh, one from the start particles and one from the finish
 * particles, normalizes and perhaps randomizes them, and reads them as the moments of departure
 * and arrival. The mesh offsets come first, because slicing the keys by copy and the later lookups
 * by copy all depend on them.
 */
#include "host/replicator/engine/EngineProgress.h"

#include <numeric>

#include "host/replicator/setup/MeshStates.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

constexpr int64_t kFinishRandomnessSeed = 13587;

// Running totals: copies with 2, 0 and 3 meshes give 0, 2, 2, 5, so a copy without meshes gets an
// empty range.
std::vector<size_t> ListFirstMeshes(const GroupCopies& group) {
    std::vector<size_t> firstMesh{0};
    for (size_t copy = 0; copy < group.GetCount(); ++copy) {
        size_t end = firstMesh.back();
        for (const GroupEntry& entry : group.GetEntries(copy)) end += entry.GetMeshCount();
        firstMesh.push_back(end);
    }
    return firstMesh;
}

/// Every mesh takes a turn, and so does every entry without one.
size_t CountTurns(const GroupCopies& group) {
    size_t turns = 0;
    for (const GroupEntry& entry : group.entries)
        turns += std::max<size_t>(entry.GetMeshCount(), 1);
    return turns;
}

Float3 MeshCentre(const GroupEntry& entry, size_t mesh) {
    Float3 centre = entry.gpuModel->meshes[mesh].centre;
    if (const SceneMesh* sceneMesh = FindSceneMesh(entry.model, mesh))
        centre += sceneMesh->position;
    return centre * GetFlipScale(*entry.model);
}

/// The key of each of the drawn group's meshes, as it stands on the particles of `side`.
std::vector<float> ComputeKeys(const EngineGroups& groups, const GroupCopies& drawn,
                               size_t meshCount, EngineSide side) {
    // Multiple objects in either group are enough; otherwise a copy's meshes share its particle's
    // key and move together.
    const bool keyPerMesh =
        groups.settings.disconnectMultiObject &&
        (groups.start.settings->multiObjectEnabled || groups.finish.settings->multiObjectEnabled);
    OrderKeySequence order(groups.settings, side, int64_t(meshCount));

    std::vector<float> keys;
    keys.reserve(meshCount);
    for (size_t copy = 0; copy < drawn.GetCount(); ++copy) {
        // One index serves both groups, which relies on their having as many copies each.
        const Particle& particle = groups.Get(side).particles[copy];
        for (const GroupEntry& entry : drawn.GetEntries(copy)) {
            if (!keyPerMesh) {
                keys.insert(keys.end(), entry.GetMeshCount(), particle.orderKey);
                continue;
            }
            const Matrix4 world =
                entry.ComputeModelMatrix({}) *
                ComposeMatrix(particle.size, particle.rotation, particle.position);
            for (size_t mesh = 0; mesh < entry.GetMeshCount(); ++mesh) {
                keys.push_back(
                    order.ParticleOrderKey(world.TransformPoint(MeshCentre(entry, mesh))));
            }
        }
    }
    return keys;
}

/// Equal keys all set out at the very start, and all arrive at the very end.
void Normalize(std::vector<float>& keys, EngineSide side) {
    // The list must not be empty. The bounds are copies, so overwriting the keys below does not
    // disturb them: 2, 4, 10 become 0, 0.25, 1.
    const auto [low, high] = std::ranges::minmax(keys);
    const float whenEqual = side == EngineSide::Start ? 0 : 1;
    for (float& key : keys) key = high > low ? (key - low) / (high - low) : whenEqual;
}

void Randomize(std::vector<float>& keys, const InstanceValues& settings, EngineSide side) {
    ReplicatorRandom random(settings.seed +
                            (side == EngineSide::Start ? 0 : kFinishRandomnessSeed));
    for (float& key : keys) key = Lerp(key, random.Uniform(), settings.randomness);
}

}  // namespace

EngineProgress::EngineProgress(const EngineGroups& groups, EngineSide drawn)
    : animation_(groups.settings.animation), firstMesh_(ListFirstMeshes(groups.Get(drawn))) {
    const GroupCopies& group = groups.Get(drawn);
    const size_t meshCount = firstMesh_.back();
    // Without meshes there are no keys to normalize, and GetMean falls back on the animation's
    // moment.
    if (meshCount == 0) return;

    const auto makeKeys = [&](EngineSide side) {
        std::vector<float> keys = ComputeKeys(groups, group, meshCount, side);
        Normalize(keys, side);
        if (groups.settings.randomness > 0) Randomize(keys, groups.settings, side);
        return keys;
    };
    const std::vector<float> startKeys = makeKeys(EngineSide::Start);
    const std::vector<float> finishKeys = makeKeys(EngineSide::Finish);

    // The part of the animation during which meshes set out. The rest is each one's journey.
    const float smoothness = groups.settings.smoothness;
    // Four turns without smoothness give 0.75: the last mesh sets out there and has 0.25 left. At
    // smoothness 1 all set out at once.
    const float stagger = (1 - 1.0f / CountTurns(group)) * (1 - smoothness);

    progress_.reserve(meshCount);
    for (size_t copy = 0; copy < group.GetCount(); ++copy) {
        const std::span<const float> own = Slice(startKeys, copy);
        const std::span<const float> goal = Slice(finishKeys, groups.GetPartner(copy));
        for (size_t mesh = 0; mesh < own.size(); ++mesh) {
            const float from = stagger * own[mesh];
            // A partner with fewer meshes lends its last key to the surplus ones.
            const float to = goal.empty() ? from : stagger * goal[std::min(mesh, goal.size() - 1)];
            // An earlier goal never shortens the journey. With keys and smoothness from 0 to 1 the
            // duration stays above 0, and departure plus duration does not exceed 1, so every mesh
            // has arrived when the animation ends.
            const float duration = smoothness * (std::max(from, to) - from) + (1 - stagger);
            progress_.push_back(std::clamp((animation_ - from) / duration, 0.0f, 1.0f));
        }
    }
}

float EngineProgress::GetMean(size_t copy) const {
    const std::span<const float> meshes = GetMeshes(copy);
    if (meshes.empty()) return animation_;
    // The float start value matters: an integer 0 would truncate every partial sum.
    return std::accumulate(meshes.begin(), meshes.end(), 0.0f) / meshes.size();
}

}  // namespace voxtrel
