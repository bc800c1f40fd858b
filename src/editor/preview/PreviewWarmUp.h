#pragma once

#include <memory>
#include <vector>

#include "editor/context/RenderQueue.h"

namespace voxtrel {

class SceneModel;

/// The first frames of a process compile their shaders and filter the scene's environment, which
/// takes seconds where the processor draws. So while Scene Setup opens, its worker draws, when it
/// has nothing else to do, what the first frames after an import need: boxes of the default
/// material and of a painted one with their handles, shaded and as wire, as the preview would show
/// them. The pictures are thrown away. UI thread only.
class PreviewWarmUp final : private ModelRenderCallback {
public:
    explicit PreviewWarmUp(RenderQueue& queue);
    ~PreviewWarmUp();
    PreviewWarmUp(const PreviewWarmUp&) = delete;
    PreviewWarmUp& operator=(const PreviewWarmUp&) = delete;

    /// Queues the frames behind all else, with the settings that the preview has now.
    void Queue(const PreviewSettings& settings, Int2 size);

private:
    void OnRenderFinished(UIModel* model, platform::Bitmap pixels, intptr_t target) override;

    RenderQueue& queue_;
    std::vector<std::shared_ptr<SceneModel>> boxes_;
    /// One for each frame, since the queue keeps one order of a model and callback.
    std::vector<std::shared_ptr<UIModel>> models_;
};

}  // namespace voxtrel
