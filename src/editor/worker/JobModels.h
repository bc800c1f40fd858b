#pragma once

#include <cstdint>
#include <vector>

namespace voxtrel {

class GpuModel;
class SceneModel;
class VoxtrelRenderer;
struct ModelSettings;
struct RenderJob;

/// One model of a job's working copy that has geometry.
struct RenderDrawEntry {
    SceneModel* model;
    GpuModel* frame;            ///< What is drawn.
    const GpuModel* reference;  ///< What sets the size: the same, or a sequence's first frame.
};

/// Builds or finds the geometry of the working copy, parents first, and fills `job.loaded`. On the
/// worker only.
std::vector<RenderDrawEntry> CollectGpuModels(RenderJob& job, VoxtrelRenderer& renderer);

/// Which of a sequence's files the editor shows, from 0.
int32_t GetPreviewFrame(const ModelSettings& sequence);

}  // namespace voxtrel
