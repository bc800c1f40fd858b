/*
 * Fills in the scene's bare model files from the geometry loaded for drawing. A model counts as
 * pending while it has neither meshes nor material slots.
 */
#include "host/effect/PendingImports.h"

#include <algorithm>

#include "editor/editing/ModelSync.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

bool IsPending(const SceneModel* model) {
    return model->IsModelFile() && model->meshes.empty() && model->materialSlots.empty();
}

}  // namespace

bool HasPendingImports(const Scene& scene) {
    return std::ranges::any_of(scene.CollectModels(), IsPending);
}

void CompletePendingImports(Scene& scene, const ModelAssignment& groups,
                            const LibraryPaths& library) {
    if (!HasPendingImports(scene)) return;
    for (const GroupCopies& group : groups) {
        for (const GroupEntry& entry : group.entries) {
            // Tested again for each entry, as several copies may show one model: once the first
            // has given it records, the rest leave it alone.
            if (!entry.HasGeometry() || !IsPending(entry.model)) continue;
            SyncModel(*entry.model, *entry.referenceGpuModel, {}, scene, library);
            SyncAnimation(*entry.model, *entry.referenceGpuModel);
        }
    }
}

}  // namespace voxtrel
