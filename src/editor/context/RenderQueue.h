#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/records/PreviewState.h"
#include "platform/image/Bitmap.h"

namespace voxtrel {

class GpuModel;
class UIModel;

/// Receives finished renders, on the UI thread. One that goes before the window does first calls
/// `RenderQueue::CancelJobs` with itself.
class ModelRenderCallback {
public:
    /// `model` and `target` are the order's. `pixels` is empty when the order had no size.
    virtual void OnRenderFinished(UIModel* model, platform::Bitmap pixels, intptr_t target) = 0;

protected:
    ~ModelRenderCallback() = default;
};

/// What to render, and for whom.
struct JobOrder {
    std::shared_ptr<UIModel> model;  ///< Null for an empty scene.
    ModelRenderCallback* callback = nullptr;
    intptr_t target = 0;   ///< Comes back untouched.
    Int2 size;             ///< 0 x 0 only loads the models.
    bool preview = false;  ///< Goes ahead of the waiting jobs, and past the draft hold.
    bool notify = false;   ///< The window takes the pick, and brings the items in line with files.
    /// Keeps the view's direction, and brings the model into the middle of the picture to fill
    /// it: a preset's picture shows its model wherever the preview was looking.
    bool frameModel = false;
    PreviewSettings settings;
};

/// The UI thread's side of the render worker, which makes every OpenGL call while Scene Setup is
/// open. All calls stay safe, and do nothing, once the worker has stopped.
class RenderQueue : public std::enable_shared_from_this<RenderQueue> {
public:
    /// Copies the model's tree as it is now. Replaces a waiting job of the same model and callback.
    virtual void QueueRender(JobOrder order) = 0;

    /// Nothing that was ordered so far for the model, or by the callback, will be delivered.
    virtual void CancelJobs(const UIModel& model) = 0;
    virtual void CancelJobs(const ModelRenderCallback& callback) = 0;

    /// Has the worker give references back to the renderer's cache.
    virtual void QueueRelease(std::vector<const GpuModel*> references) = 0;

    /// While it is set only preview jobs run, so that thumbnails do not slow a drag.
    virtual void SetDraftHold(bool hold) = 0;

    /// After the closing, or a crash: whoever waits for a render may give up.
    virtual bool HasStopped() const = 0;

protected:
    ~RenderQueue() = default;
};

}  // namespace voxtrel
