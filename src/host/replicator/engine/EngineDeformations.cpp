/*
 * Adds up the size of the deformed geometry that one side of the engine needs, counting a result
 * that several copies share once. The walk follows the drawing: it visits each copy's entries in
 * order and hands every entry its slice of the copy's progress values.
 */
#include "host/replicator/engine/EngineDeformations.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "host/replicator/engine/EngineProgress.h"
#include "render/gpumodel/GpuModel.h"
#include "render/scene/draw/CopyWeight.h"

namespace voxtrel {

bool DeformsEachCopyApart(const GroupSettings& settings, const GpuModel* gpuModel) {
    // A copy's keyframes start from a frame of its own only with a random offset or loop.
    const bool framesApart =
        settings.frameOffsetRandom != 0 || settings.loopMode == LoopMode::RandomLoop;
    // Separate frames matter only to a model with keyframes. Without a GPU model, only the random
    // fractal sets copies apart.
    return settings.deform.fractalRandomize || (gpuModel && gpuModel->hasAnimation && framesApart);
}

bool IsMorphedByEngine(const InstanceValues& settings, int group) {
    return settings.animationEnabled && (group == GetEngineGroup(settings, EngineSide::Start) ||
                                         group == GetEngineGroup(settings, EngineSide::Finish));
}

double WeighEngineDeformations(const EngineGroups& morph, EngineSide side) {
    const GroupSettings& start = *morph.start.settings;
    const GroupSettings& finish = *morph.finish.settings;
    // Either group's deformers deform every copy, blended toward none in the other.
    const bool deformers = start.deform.deformEnabled || finish.deform.deformEnabled;
    const GroupCopies& drawn = morph.Get(side);
    const auto displaces = [](const GroupEntry& entry) { return DisplacesVertices(*entry.model); };
    // With no deformers and no displacing model in either group, nothing is deformed, so the
    // progress need not be computed.
    if (!deformers && std::ranges::none_of(morph.start.entries, displaces) &&
        std::ranges::none_of(morph.finish.entries, displaces)) {
        return 0;
    }

    const EngineProgress progress(morph, side);
    // A model, the copy for one that deforms each copy apart, and the moments of its meshes.
    std::set<std::tuple<const GpuModel*, size_t, std::vector<float>>> deformations;
    double bytes = 0;
    for (size_t copy = 0; copy < drawn.GetCount(); ++copy) {
        std::span<const float> meshes = progress.GetMeshes(copy);
        const std::span<const GroupEntry> entries = drawn.GetEntries(copy);
        for (size_t index = 0; index < entries.size(); ++index) {
            const GroupEntry& entry = entries[index];
            const std::span<const float> own =
                meshes.first(std::min(meshes.size(), entry.GetMeshCount()));
            // The values are taken off before any of the skips below, so that the next entry
            // starts at its own.
            meshes = meshes.subspan(own.size());
            if (!entry.gpuModel || entry.gpuModel->triangleCount == 0) continue;
            const bool paired = morph.IsPaired(copy, index);
            // The start side has counted the pairs, just as it draws them.
            if (side == EngineSide::Finish && paired) continue;
            // A pair's displacement blends the two models' materials.
            const bool displaced =
                DisplacesVertices(*entry.model) ||
                (paired && DisplacesVertices(*morph.finish.GetEntries(copy)[index].model));
            if (!deformers && !displaced) continue;

            // The mean is part of the key because the meshes of a model that is not taken apart
            // are deformed at that moment, not at their own.
            std::vector<float> moments{progress.GetMean(copy)};
            moments.insert(moments.end(), own.begin(), own.end());
            const bool apart = DeformsEachCopyApart(start, entry.gpuModel) ||
                               DeformsEachCopyApart(finish, entry.gpuModel);
            // Adding 1 to the copy keeps 0 free for shared results. Ten copies of a model with
            // exactly equal moments cost its size once, or ten times if each copy deforms apart.
            if (deformations.emplace(entry.gpuModel, apart ? copy + 1 : 0, std::move(moments))
                    .second) {
                bytes += WeighDeformedTriangles(entry.gpuModel);
            }
        }
    }
    return bytes;
}

}  // namespace voxtrel
